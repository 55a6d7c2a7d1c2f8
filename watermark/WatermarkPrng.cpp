#include "watermark/WatermarkPrng.h"

namespace Orvane::WaterMark {

std::uint64_t WatermarkPrng::DeriveSeed(std::span<const std::uint8_t> key, std::u16string_view scope,
                                        std::int32_t index) noexcept {
  std::uint64_t h = SchemeSeed;
  for (const std::uint8_t b : key) h = (h ^ b) * FnvPrime;
  for (const char16_t u : scope) h = (h ^ static_cast<std::uint16_t>(u)) * FnvPrime;
  h = (h ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(index))) * FnvPrime;
  WatermarkPrng generator(h);
  return generator.NextUInt64();
}

}  // namespace Orvane::WaterMark

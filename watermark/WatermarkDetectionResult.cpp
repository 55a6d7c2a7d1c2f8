#include "watermark/WatermarkDetectionResult.h"

#include <array>
#include <cstdint>

#include "engine/base/Hex.h"

namespace Orvane::WaterMark {

std::string_view ToString(WatermarkDetectionStatusEnum status) noexcept {
  switch (status) {
    case WatermarkDetectionStatusEnum::Confirmed:
      return "Confirmed";
    case WatermarkDetectionStatusEnum::Probable:
      return "Probable";
    case WatermarkDetectionStatusEnum::NotDetected:
      return "NotDetected";
  }
  return "NotDetected";
}

std::string WatermarkDetectionResult::RecordIdHex() const {
  std::array<std::uint8_t, 8> bytes{};  // most significant first
  for (int i = 0; i < 8; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(RecordId >> (56 - 8 * i));
  return engine::HexText(bytes, engine::HexCase::Upper);
}

}  // namespace Orvane::WaterMark

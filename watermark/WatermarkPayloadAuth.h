#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "watermark/WatermarkPayload.h"

namespace Orvane::WaterMark {

// The payload's 6-byte tag, HMAC-SHA256 (OpenSSL) of the 10-byte tag message
// (version, flags, record identifier big-endian) under the server secret, truncated.
class WatermarkPayloadAuth {
 public:
  static constexpr int TagBytes = WatermarkPayload::AuthTagBytes;
  static constexpr int MessageBytes = 10;
  using Tag = std::array<std::uint8_t, TagBytes>;

  WatermarkPayloadAuth() = delete;

  // WatermarkArgumentException("serverSecret") for an empty secret; std::runtime_error should
  // OpenSSL fail.
  static Tag Generate(std::span<const std::uint8_t> serverSecret, std::uint8_t version, std::uint8_t flags,
                      std::uint64_t recordId);

  // True when the payload's tag matches the one recomputed under serverSecret; the comparison
  // takes the same time wherever the tags differ (CRYPTO_memcmp).
  static bool Verify(std::span<const std::uint8_t> serverSecret, const WatermarkPayload& payload);
};

}  // namespace Orvane::WaterMark

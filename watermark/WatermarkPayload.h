#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "watermark/WatermarkCoreConfig.h"

namespace Orvane::WaterMark {

// The 16-byte payload record. Bytes: 0 version, 1 flags, 2..9 record identifier
// big-endian, 10..15 authentication tag. The record keeps its own copy of the tag.
class WatermarkPayload {
 public:
  static constexpr int AuthTagBytes = 6;
  static constexpr int RecordIdOffset = 2;
  static constexpr int AuthTagOffset = 10;
  using Bytes = std::array<std::uint8_t, WatermarkCoreConfig::PayloadBytes>;
  using AuthTagArray = std::array<std::uint8_t, AuthTagBytes>;

  // WatermarkArgumentException("authTag") unless the tag holds 6 bytes.
  WatermarkPayload(std::uint8_t version, std::uint8_t flags, std::uint64_t recordId,
                   std::span<const std::uint8_t> authTag);

  std::uint8_t Version() const noexcept { return m_version; }
  std::uint8_t Flags() const noexcept { return m_flags; }
  std::uint64_t RecordId() const noexcept { return m_recordId; }
  const AuthTagArray& AuthTag() const noexcept { return m_authTag; }

  Bytes ToBytes() const noexcept;
  // WatermarkArgumentException("bytes") unless 16 bytes.
  static WatermarkPayload FromBytes(std::span<const std::uint8_t> bytes);

  // 8 bytes at offset, most significant first; WatermarkArgumentException("offset") when the
  // 8 bytes do not fit.
  static void WriteUInt64BigEndian(std::span<std::uint8_t> bytes, std::size_t offset, std::uint64_t value);

  friend bool operator==(const WatermarkPayload&, const WatermarkPayload&) = default;

 private:
  static std::uint64_t ReadUInt64BigEndian(std::span<const std::uint8_t> bytes, std::size_t offset);

  std::uint8_t m_version;
  std::uint8_t m_flags;
  std::uint64_t m_recordId;
  AuthTagArray m_authTag{};
};

}  // namespace Orvane::WaterMark

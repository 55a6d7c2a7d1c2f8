#include "watermark/WatermarkPayload.h"

#include <algorithm>
#include <string>

#include "watermark/WatermarkArgumentException.h"

namespace Orvane::WaterMark {

namespace {
void CheckRange(std::size_t size, std::size_t offset) {
  if (offset > size || size - offset < 8) {
    throw WatermarkArgumentException("offset", std::string(WatermarkMessages::OffsetOutOfRange));
  }
}
}  // namespace

WatermarkPayload::WatermarkPayload(std::uint8_t version, std::uint8_t flags, std::uint64_t recordId,
                                   std::span<const std::uint8_t> authTag)
    : m_version(version), m_flags(flags), m_recordId(recordId) {
  if (authTag.size() != static_cast<std::size_t>(AuthTagBytes)) {
    throw WatermarkArgumentException("authTag", std::string(WatermarkMessages::AuthTagLength));
  }
  std::copy(authTag.begin(), authTag.end(), m_authTag.begin());
}

WatermarkPayload::Bytes WatermarkPayload::ToBytes() const noexcept {
  Bytes bytes{};
  bytes[0] = m_version;
  bytes[1] = m_flags;
  WriteUInt64BigEndian(bytes, RecordIdOffset, m_recordId);
  std::copy(m_authTag.begin(), m_authTag.end(), bytes.begin() + AuthTagOffset);
  return bytes;
}

WatermarkPayload WatermarkPayload::FromBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != static_cast<std::size_t>(WatermarkCoreConfig::PayloadBytes)) {
    throw WatermarkArgumentException("bytes", std::string(WatermarkMessages::PayloadLength));
  }
  return WatermarkPayload(bytes[0], bytes[1], ReadUInt64BigEndian(bytes, RecordIdOffset),
                          bytes.subspan(AuthTagOffset, AuthTagBytes));
}

void WatermarkPayload::WriteUInt64BigEndian(std::span<std::uint8_t> bytes, std::size_t offset, std::uint64_t value) {
  CheckRange(bytes.size(), offset);
  for (int i = 0; i < 8; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (56 - 8 * i));
}

std::uint64_t WatermarkPayload::ReadUInt64BigEndian(std::span<const std::uint8_t> bytes, std::size_t offset) {
  CheckRange(bytes.size(), offset);
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = (value << 8) | bytes[offset + i];
  return value;
}

}  // namespace Orvane::WaterMark

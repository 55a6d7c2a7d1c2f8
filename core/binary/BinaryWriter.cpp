/*
 * Appends raw bytes to a buffer or a stream through WriteRaw, on which the integer and string
 * encoders build.
 */
#include "core/binary/BinaryWriter.h"

#include <string>

#include "core/binary/Utf8Text.h"

void BinaryWriter::WriteRaw(const void* data, std::size_t size) {
  if (size == 0) return;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  if (m_buffer != nullptr) {
    m_buffer->insert(m_buffer->end(), bytes, bytes + size);
    return;
  }
  if (!m_stream->write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size)))
    throw IOException("Unable to write to the stream.");
}

void BinaryWriter::Write7BitEncodedInt(std::int32_t value) {
  // Unsigned, so the shift brings in zeros and the loop ends: -1 takes five bytes, while 300
  // becomes 0xAC 0x02.
  auto rest = static_cast<std::uint32_t>(value);
  while (rest >= 0x80) {
    WriteByte(static_cast<std::uint8_t>(rest | 0x80));
    rest >>= 7;
  }
  WriteByte(static_cast<std::uint8_t>(rest));
}

void BinaryWriter::WriteString(std::string_view text) {
  // Repaired first, because the prefix must count the bytes really written.
  const std::string utf8 = ValidUtf8(text);
  Write7BitEncodedInt(static_cast<std::int32_t>(utf8.size()));
  WriteRaw(utf8.data(), utf8.size());
}

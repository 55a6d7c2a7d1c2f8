/*
 * Takes bytes from a memory buffer or an input stream, chosen by whether m_stream is null.
 * ReadString decodes a length prefix and hands it to ReadUtf8, which repairs invalid text after
 * reading it.
 */
#include "core/binary/BinaryReader.h"

#include <limits>

#include "core/binary/Utf8Text.h"

void BinaryReader::FailAtEnd() {
  // Moving to the end makes every later non-empty buffer read fail too, instead of resuming
  // mid-value.
  if (m_stream == nullptr) m_position = m_buffer.size();
  throw EndOfStreamException();
}

void BinaryReader::ReadExact(void* out, std::size_t size) {
  if (m_stream == nullptr) {
    if (size > m_buffer.size() - m_position) FailAtEnd();
    if (size != 0) std::memcpy(out, m_buffer.data() + m_position, size);
    m_position += size;
    return;
  }
  m_stream->read(static_cast<char*>(out), static_cast<std::streamsize>(size));
  if (static_cast<std::size_t>(m_stream->gcount()) != size) throw EndOfStreamException();
}

std::size_t BinaryReader::BytesLeftBound() const {
  return m_stream == nullptr ? m_buffer.size() - m_position : std::numeric_limits<std::size_t>::max();
}

std::int32_t BinaryReader::Read7BitEncodedInt() {
  std::uint32_t value = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    const std::uint8_t b = ReadByte();
    // The fifth byte supplies bits 28 to 31, so a value above 0x0F would overflow 32 bits or
    // announce a sixth byte.
    if (shift == 28 && b > 0x0F)
      throw InvalidDataException("Too many bytes in what should have been a 7-bit encoded integer.");
    value |= static_cast<std::uint32_t>(b & 0x7F) << shift;
    // Bytes 0xAC 0x02 give 44 + (2 << 7) = 300.
    if ((b & 0x80) == 0) return static_cast<std::int32_t>(value);
  }
  throw InvalidDataException("Too many bytes in what should have been a 7-bit encoded integer.");
}

std::string BinaryReader::ReadString() {
  const std::int32_t length = Read7BitEncodedInt();
  if (length < 0) throw InvalidDataException("Negative string length " + std::to_string(length) + ".");
  return ReadUtf8(static_cast<std::size_t>(length));
}

std::string BinaryReader::ReadUtf8(std::size_t count) {
  std::string bytes;
  ReadInto(bytes, count, 1);
  return IsValidUtf8(bytes) ? bytes : ValidUtf8(bytes);
}

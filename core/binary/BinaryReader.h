#pragma once
// Reads little-endian values from a byte buffer or an input stream.
//
// Every read takes exactly the bytes it needs or fails with EndOfStreamException; after that the
// reader stands at the end of its input. Counts taken from the input never size an allocation
// beyond what the input can still hold: from a buffer the remaining bytes are checked first, from
// a stream storage grows with the bytes that actually arrive.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <span>
#include <string>
#include <vector>

#include "core/binary/BinaryExceptions.h"

static_assert(std::endian::native == std::endian::little, "the binary layouts are read as the host's own bytes");

class BinaryReader {
 public:
  explicit BinaryReader(std::span<const std::uint8_t> buffer) : m_buffer(buffer) {}
  explicit BinaryReader(std::istream& stream) : m_stream(&stream) {}

  std::uint8_t ReadByte() { return Read<std::uint8_t>(); }
  std::int8_t ReadSByte() { return Read<std::int8_t>(); }
  std::int16_t ReadInt16() { return Read<std::int16_t>(); }
  std::uint16_t ReadUInt16() { return Read<std::uint16_t>(); }
  std::int32_t ReadInt32() { return Read<std::int32_t>(); }
  std::uint32_t ReadUInt32() { return Read<std::uint32_t>(); }
  std::int64_t ReadInt64() { return Read<std::int64_t>(); }
  float ReadSingle() { return Read<float>(); }
  double ReadDouble() { return Read<double>(); }

  // The unsigned 7-bit variable-length integer (lowest group first, high bit = more follows), at
  // most five bytes; a longer or wider one is InvalidDataException.
  std::int32_t Read7BitEncodedInt();
  // Exactly `count` bytes.
  std::vector<std::uint8_t> ReadBytes(std::size_t count) { return ReadArray<std::uint8_t>(count); }
  // The 7-bit-prefixed string: byte count, then that many UTF-8 bytes (invalid ones read as U+FFFD).
  std::string ReadString();
  // Exactly `count` UTF-8 bytes as text (invalid sequences read as U+FFFD).
  std::string ReadUtf8(std::size_t count);

  // `count` values of the element type, each stored as its little-endian bytes.
  template <class T>
  std::vector<T> ReadArray(std::size_t count) {
    std::vector<T> values;
    ReadInto(values, count, sizeof(T));
    return values;
  }

  // Bytes that a buffer still holds; for a stream, SIZE_MAX (not known ahead).
  std::size_t BytesLeftBound() const;
  // The offset in a buffer (0 for a stream).
  std::size_t Position() const { return m_position; }

 private:
  template <class T>
  T Read() {
    T value;
    ReadExact(&value, sizeof(T));
    return value;
  }
  void ReadExact(void* out, std::size_t size);
  [[noreturn]] void FailAtEnd();
  // Fills `values` with `count` elements of `width` bytes, checking or growing as the header says.
  template <class Container>
  void ReadInto(Container& values, std::size_t count, std::size_t width) {
    if (m_stream == nullptr) {
      if (count > (m_buffer.size() - m_position) / width) FailAtEnd();
      values.resize(count);
      if (count != 0) std::memcpy(values.data(), m_buffer.data() + m_position, count * width);
      m_position += count * width;
      return;
    }
    // A stream's length is not known ahead: read in chunks, so a hostile count costs at most one
    // chunk beyond the bytes that really came.
    constexpr std::size_t chunkBytes = 64 * 1024;
    const std::size_t perChunk = std::max<std::size_t>(1, chunkBytes / width);
    while (values.size() < count) {
      const std::size_t start = values.size();
      const std::size_t n = std::min(perChunk, count - start);
      values.resize(start + n);
      ReadExact(values.data() + start, n * width);
    }
  }

  std::span<const std::uint8_t> m_buffer;
  std::istream* m_stream = nullptr;
  std::size_t m_position = 0;
};

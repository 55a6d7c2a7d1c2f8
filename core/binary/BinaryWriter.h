#pragma once
// Writes little-endian values to a growing byte buffer or an output stream.
#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "core/binary/BinaryReader.h"

class BinaryWriter {
 public:
  // Appends to `buffer`.
  explicit BinaryWriter(std::vector<std::uint8_t>& buffer) : m_buffer(&buffer) {}
  // Writes to `stream`; a failed write raises IOException.
  explicit BinaryWriter(std::ostream& stream) : m_stream(&stream) {}

  void WriteByte(std::uint8_t value) { WriteRaw(&value, sizeof value); }
  void WriteSByte(std::int8_t value) { WriteRaw(&value, sizeof value); }
  void WriteInt16(std::int16_t value) { WriteRaw(&value, sizeof value); }
  void WriteInt32(std::int32_t value) { WriteRaw(&value, sizeof value); }
  void WriteInt64(std::int64_t value) { WriteRaw(&value, sizeof value); }
  void WriteSingle(float value) { WriteRaw(&value, sizeof value); }
  void WriteDouble(double value) { WriteRaw(&value, sizeof value); }
  void WriteBytes(std::span<const std::uint8_t> bytes) { WriteRaw(bytes.data(), bytes.size()); }
  // The unsigned 7-bit variable-length form of the value's 32 bits.
  void Write7BitEncodedInt(std::int32_t value);
  // The 7-bit-prefixed string: UTF-8 byte count, then the bytes (invalid UTF-8 is written as U+FFFD).
  void WriteString(std::string_view text);

 private:
  void WriteRaw(const void* data, std::size_t size);

  std::vector<std::uint8_t>* m_buffer = nullptr;
  std::ostream* m_stream = nullptr;
};

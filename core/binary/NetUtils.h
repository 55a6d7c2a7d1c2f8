#pragma once
// Length-prefixed strings, integer lists and arrays of several element widths on the binary
// reader and writer. Layouts: little-endian two's complement, IEEE 754 floats and doubles, int32
// element counts and string lengths, UTF-8 text. Two string forms occur and do not mix: the
// int32-prefixed one (WriteUTF, ReadUTF, ReadStrArray) and the writer's own 7-bit-prefixed one
// (WriteListString).
//
// Reading hostile input: a count never sizes an allocation beyond what the input can still hold
// (the read fails with EndOfStreamException first), and a string cut short by the end is an
// EndOfStreamException, never a shorter string.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/binary/BinaryReader.h"
#include "core/binary/BinaryWriter.h"
#include "core/binary/IntSizeEnum.h"
#include "engine/math/Vector.h"

class NetUtils {
 public:
  // The most elements that ReadArraySizeByte and ReadArraySizeShort make at width Int64, where no
  // element bytes bound the count (1,048,576 ints, 4 MiB); beyond it the read raises
  // InvalidDataException.
  static constexpr std::int32_t MaxZeroWidthArrayLength = 1 << 20;

  // Writes the int32-prefixed string form; returns the UTF-8 bytes written after the prefix.
  static std::vector<std::uint8_t> WriteUTF(std::string_view data, BinaryWriter& buffer);
  // int32 count, then each element cut to the width's low bits (Int64: no element bytes). An
  // absent list is an empty one: the count 0.
  static void WriteListSizeByte(BinaryWriter& ios, IntSizeEnum lengthEum, std::span<const int> list);
  // int32 count, then each string in the 7-bit-prefixed form.
  static void WriteListString(BinaryWriter& ios, std::span<const std::string> tempList);

  // 1 unsigned byte length, then that many UTF-8 bytes.
  static std::string ReadByteUTF(BinaryReader& buffer);
  // int32 length, then that many UTF-8 bytes; a negative length is ArgumentOutOfRangeException.
  static std::string ReadUTF(BinaryReader& buffer);
  static std::string ReadUTFEncrypt(BinaryReader& buffer);
  // int32 count, then the elements at the width: Byte gives 0..255, SByte and Int16 are
  // sign-extended, Int64 reads no element bytes and gives an empty list. A negative count gives an
  // empty list.
  static std::vector<int> ReadListSizeByte(BinaryReader& ios, IntSizeEnum lengthEum);
  static std::vector<int> ReadListSizeShort(BinaryReader& ios, IntSizeEnum lengthEum);
  // As the list readers, but Int64 gives `count` zeros and a negative count is OverflowException.
  static std::vector<int> ReadArraySizeByte(BinaryReader& ios, IntSizeEnum lengthEum);
  static std::vector<int> ReadArraySizeShort(BinaryReader& ios, IntSizeEnum lengthEum);
  // int32 count, then that many int32-prefixed strings.
  static std::vector<std::string> ReadStrArray(BinaryReader& ios);
  static std::vector<std::string> ReadEstringArray(BinaryReader& ios);
  // int32 count, then that many elements; a negative count is OverflowException.
  static std::vector<float> ReadFloatArray(BinaryReader& ios);
  static std::vector<double> ReadEDoubleArray(BinaryReader& ios);
  static std::vector<std::int32_t> ReadEintArray(BinaryReader& ios);
  static std::vector<std::int64_t> ReadLongArray(BinaryReader& ios);
  static std::vector<std::int64_t> ReadElongArray(BinaryReader& ios);
  // Two int16 values: the first becomes v.x, the second v.z; v.y is kept.
  static void PositionToVector3(BinaryReader& stream, engine::Vector3& v);
};

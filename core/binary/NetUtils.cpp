/*
 * Encodes and decodes counted lists, arrays and strings on top of BinaryReader and BinaryWriter.
 * The public readers mostly forward to the helpers here, which validate the width, read an int32
 * count and then fetch the elements. Lists and arrays share ReadElements but part ways on negative
 * counts and on the Int64 width, so those cases are settled before it is called. Byte order and
 * running out of input are left to the reader and writer.
 */
#include "core/binary/NetUtils.h"

#include <limits>

#include "core/binary/Utf8Text.h"
#include "core/util/Exceptions.h"

namespace {

std::int32_t CheckedLength(std::size_t size) {
  if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw ArgumentOutOfRangeException("data", "The text is longer than an int32 length can state.");
  return static_cast<std::int32_t>(size);
}

template <class Stored>
std::vector<int> Widened(BinaryReader& ios, std::size_t count) {
  // The stored type decides the sign: byte 0xFF widens to 255 as uint8 and to -1 as int8.
  const std::vector<Stored> stored = ios.ReadArray<Stored>(count);
  return std::vector<int>(stored.begin(), stored.end());
}

// `count` elements at the width; Int64 is handled by the callers, which differ there.
std::vector<int> ReadElements(BinaryReader& ios, IntSizeEnum width, std::size_t count) {
  switch (width) {
    case IntSizeEnum::Byte:
      return Widened<std::uint8_t>(ios, count);
    case IntSizeEnum::SByte:
      return Widened<std::int8_t>(ios, count);
    case IntSizeEnum::Int16:
      return Widened<std::int16_t>(ios, count);
    case IntSizeEnum::Int32:
      return ios.ReadArray<std::int32_t>(count);
    case IntSizeEnum::Int64:
      break;
  }
  throw ArgumentOutOfRangeException("lengthEum", "Not an element width.");
}

void CheckWidth(IntSizeEnum width) {
  // The unsigned cast turns negative widths into huge values, so one comparison rejects both ends
  // of the range.
  if (static_cast<std::uint32_t>(width) > static_cast<std::uint32_t>(IntSizeEnum::Int64))
    throw ArgumentOutOfRangeException("lengthEum", "Not an element width.");
}

std::vector<int> ReadList(BinaryReader& ios, IntSizeEnum width) {
  // Checked before the count is read, so a bad width consumes no input.
  CheckWidth(width);
  const std::int32_t count = ios.ReadInt32();
  // At width Int64 the four count bytes are still consumed, so a written list of five elements
  // reads back as empty.
  if (count <= 0 || width == IntSizeEnum::Int64) return {};
  return ReadElements(ios, width, static_cast<std::size_t>(count));
}

std::size_t ArrayCount(BinaryReader& ios) {
  const std::int32_t count = ios.ReadInt32();
  // Must come before the cast, which would turn -1 into an enormous size.
  if (count < 0) throw OverflowException();
  return static_cast<std::size_t>(count);
}

std::vector<int> ReadArray(BinaryReader& ios, IntSizeEnum width) {
  CheckWidth(width);
  const std::size_t count = ArrayCount(ios);
  if (width != IntSizeEnum::Int64) return ReadElements(ios, width, count);
  // No element bytes follow at this width, so the input cannot limit the count and a fixed cap
  // does.
  if (count > static_cast<std::size_t>(NetUtils::MaxZeroWidthArrayLength))
    throw InvalidDataException("Array of " + std::to_string(count) + " zero-width elements exceeds " +
                               std::to_string(NetUtils::MaxZeroWidthArrayLength) + ".");
  return std::vector<int>(count, 0);
}

std::vector<std::string> ReadStrings(BinaryReader& ios) {
  const std::size_t count = ArrayCount(ios);
  std::vector<std::string> strings;
  // Every string takes at least its four length bytes, which bounds what may be reserved.
  strings.reserve(std::min(count, std::min<std::size_t>(ios.BytesLeftBound() / 4, 4096)));
  // A count larger than the input can back ends in an exception from ReadUTF, and the strings
  // gathered so far are discarded.
  for (std::size_t i = 0; i < count; ++i) strings.push_back(NetUtils::ReadUTF(ios));
  return strings;
}

}  // namespace

std::vector<std::uint8_t> NetUtils::WriteUTF(std::string_view data, BinaryWriter& buffer) {
  // Repair can lengthen the text: a lone 0xFF byte becomes the three bytes of U+FFFD, so the
  // length is taken afterwards.
  const std::string utf8 = ValidUtf8(data);
  buffer.WriteInt32(CheckedLength(utf8.size()));
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size());
  buffer.WriteBytes(bytes);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void NetUtils::WriteListSizeByte(BinaryWriter& ios, IntSizeEnum lengthEum, std::span<const int> list) {
  CheckWidth(lengthEum);
  ios.WriteInt32(CheckedLength(list.size()));
  for (const int value : list) {
    switch (lengthEum) {
      case IntSizeEnum::Byte:
      case IntSizeEnum::SByte:
        // Signed and unsigned bytes store the same low 8 bits: 300 is written as 44, and -1 as
        // 0xFF, which the reading width turns into 255 or -1.
        ios.WriteByte(static_cast<std::uint8_t>(value));
        break;
      case IntSizeEnum::Int16:
        // Keeps the low 16 bits, so 70000 is stored as 4464.
        ios.WriteInt16(static_cast<std::int16_t>(value));
        break;
      case IntSizeEnum::Int32:
        ios.WriteInt32(value);
        break;
      case IntSizeEnum::Int64:
        return;  // the count only
    }
  }
}

void NetUtils::WriteListString(BinaryWriter& ios, std::span<const std::string> tempList) {
  ios.WriteInt32(CheckedLength(tempList.size()));
  for (const std::string& text : tempList) ios.WriteString(text);
}

// The one-byte length limits this form to 255 bytes of text.
std::string NetUtils::ReadByteUTF(BinaryReader& buffer) { return buffer.ReadUtf8(buffer.ReadByte()); }

std::string NetUtils::ReadUTF(BinaryReader& buffer) {
  // Read as signed, so a length with its top bit set is refused here rather than requested as a
  // huge size.
  const std::int32_t length = buffer.ReadInt32();
  if (length < 0) throw ArgumentOutOfRangeException("count", "Non-negative number required.");
  return buffer.ReadUtf8(static_cast<std::size_t>(length));
}

std::string NetUtils::ReadUTFEncrypt(BinaryReader& buffer) { return ReadUTF(buffer); }

std::vector<int> NetUtils::ReadListSizeByte(BinaryReader& ios, IntSizeEnum lengthEum) {
  return ReadList(ios, lengthEum);
}
// Same layout as ReadListSizeByte: the count is an int32 here too.
std::vector<int> NetUtils::ReadListSizeShort(BinaryReader& ios, IntSizeEnum lengthEum) {
  return ReadList(ios, lengthEum);
}
std::vector<int> NetUtils::ReadArraySizeByte(BinaryReader& ios, IntSizeEnum lengthEum) {
  return ReadArray(ios, lengthEum);
}
std::vector<int> NetUtils::ReadArraySizeShort(BinaryReader& ios, IntSizeEnum lengthEum) {
  return ReadArray(ios, lengthEum);
}

std::vector<std::string> NetUtils::ReadStrArray(BinaryReader& ios) { return ReadStrings(ios); }
std::vector<std::string> NetUtils::ReadEstringArray(BinaryReader& ios) { return ReadStrings(ios); }

// The count is an argument of ReadArray, so it is consumed before the first element.
std::vector<float> NetUtils::ReadFloatArray(BinaryReader& ios) { return ios.ReadArray<float>(ArrayCount(ios)); }
std::vector<double> NetUtils::ReadEDoubleArray(BinaryReader& ios) { return ios.ReadArray<double>(ArrayCount(ios)); }
std::vector<std::int32_t> NetUtils::ReadEintArray(BinaryReader& ios) {
  return ios.ReadArray<std::int32_t>(ArrayCount(ios));
}
std::vector<std::int64_t> NetUtils::ReadLongArray(BinaryReader& ios) {
  return ios.ReadArray<std::int64_t>(ArrayCount(ios));
}
std::vector<std::int64_t> NetUtils::ReadElongArray(BinaryReader& ios) { return ReadLongArray(ios); }

void NetUtils::PositionToVector3(BinaryReader& stream, engine::Vector3& v) {
  // Separate statements fix the order in which the two values are read. Both are read before v is
  // touched, so input that ends early leaves v unchanged.
  const std::int16_t x = stream.ReadInt16();
  const std::int16_t z = stream.ReadInt16();
  v.x = static_cast<float>(x);
  v.z = static_cast<float>(z);
}

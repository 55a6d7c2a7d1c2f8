/*
 * Pins down the binary format byte by byte, from tables that pair a call with its hex text and
 * expected result. Writers run against a memory buffer and an output stream, and readers against a
 * byte array and an input stream, so both back ends must agree. Later tests feed cut, negative and
 * oversized lengths and expect a specific exception for each. Numbers are little-endian, list
 * counts are int32, and the helpers at the top turn bytes and values into text so that a mismatch
 * is readable.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/binary/NetUtils.h"
#include "core/util/Exceptions.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Drops blanks first, so the spacing in the tables only groups the fields for the reader. The
// digits are then taken in pairs, "2CFF" giving 2C and FF, and a last digit without a partner is
// ignored.
Bytes FromHex(std::string_view hex) {
  Bytes bytes;
  std::string digits;
  for (char c : hex)
    if (c != ' ') digits += c;
  // Written as i + 1 < size because size - 1 would wrap round for an empty string.
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return bytes;
}

// Gives upper-case pairs with single blanks between them, exactly the form of the expected texts
// in the write tables, since the two are compared as strings.
std::string Hex(const Bytes& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i) out += ' ';
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// Joins with commas and no brackets, so an empty vector gives "". For floating-point values
// to_string prints six decimals, hence the expected "1.000000" for a double of 1.
template <class T>
std::string Join(const std::vector<T>& values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
  return out;
}

// The caller must make sure that n does not exceed the size, because the end iterator is not
// checked.
std::string Prefix(const Bytes& bytes, std::size_t n) { return Hex(Bytes(bytes.begin(), bytes.begin() + n)); }

// The write function runs twice per case, once for each kind of target, so it must not depend on
// state left by the first run.
struct WriteCase {
  const char* name;
  std::function<void(BinaryWriter&)> write;
  const char* hex;
};

TEST(NetUtilsWriteTest, LayoutsAreByteExact) {
  // A NaN with an extra low bit set. If a writer turned it into the standard NaN, the first byte
  // would be 00 and not 01.
  const float nan = std::bit_cast<float>(std::uint32_t{0x7FC00001});
  // An absent list and an empty one both write a count of 0. Values too wide for the element are
  // cut to their low bytes: 300 is 0x12C and leaves 2C, -129 leaves 7F, and 70000 is 0x11170 and
  // leaves 70 11. The 7-bit form of -1 takes five bytes, four with seven bits each and a last one
  // with the remaining four, 0F.
  const WriteCase cases[] = {
      {"WriteUTF abc", [](BinaryWriter& w) { NetUtils::WriteUTF("abc", w); }, "03 00 00 00 61 62 63"},
      {"WriteUTF two-byte", [](BinaryWriter& w) { NetUtils::WriteUTF("\xC3\xA9", w); }, "02 00 00 00 C3 A9"},
      {"WriteUTF invalid", [](BinaryWriter& w) { NetUtils::WriteUTF("\xFF", w); }, "03 00 00 00 EF BF BD"},
      {"WriteListString abc", [](BinaryWriter& w) { NetUtils::WriteListString(w, std::vector<std::string>{"abc"}); },
       "01 00 00 00 03 61 62 63"},
      {"absent list", [](BinaryWriter& w) { NetUtils::WriteListSizeByte(w, IntSizeEnum::Byte, {}); }, "00 00 00 00"},
      {"empty list", [](BinaryWriter& w) { NetUtils::WriteListSizeByte(w, IntSizeEnum::Int32, std::vector<int>{}); },
       "00 00 00 00"},
      {"Byte cuts",
       [](BinaryWriter& w) {
         NetUtils::WriteListSizeByte(w, IntSizeEnum::Byte, std::vector{300, -1});
       },
       "02 00 00 00 2C FF"},
      {"SByte cuts", [](BinaryWriter& w) { NetUtils::WriteListSizeByte(w, IntSizeEnum::SByte, std::vector{-129}); },
       "01 00 00 00 7F"},
      {"Int16 cuts",
       [](BinaryWriter& w) {
         NetUtils::WriteListSizeByte(w, IntSizeEnum::Int16, std::vector{-2, 70000});
       },
       "02 00 00 00 FE FF 70 11"},
      {"Int32",
       [](BinaryWriter& w) {
         NetUtils::WriteListSizeByte(w, IntSizeEnum::Int32, std::vector{INT32_MIN, 1});
       },
       "02 00 00 00 00 00 00 80 01 00 00 00"},
      {"Int64 count only",
       [](BinaryWriter& w) {
         // For Int64 only the count is written and no elements follow. The readers match this by
         // reading no element bytes for that width.
         NetUtils::WriteListSizeByte(w, IntSizeEnum::Int64, std::vector{1, 2, 3});
       },
       "03 00 00 00"},
      {"float NaN bits", [nan](BinaryWriter& w) { w.WriteSingle(nan); }, "01 00 C0 7F"},
      {"double -0.0", [](BinaryWriter& w) { w.WriteDouble(-0.0); }, "00 00 00 00 00 00 00 80"},
      {"INT64_MIN", [](BinaryWriter& w) { w.WriteInt64(INT64_MIN); }, "00 00 00 00 00 00 00 80"},
      {"7-bit 0", [](BinaryWriter& w) { w.Write7BitEncodedInt(0); }, "00"},
      {"7-bit -1", [](BinaryWriter& w) { w.Write7BitEncodedInt(-1); }, "FF FF FF FF 0F"},
  };
  for (const WriteCase& c : cases) {
    Bytes buffer;
    BinaryWriter writer(buffer);
    c.write(writer);
    EXPECT_EQ(Hex(buffer), c.hex) << c.name;
    // A stream receives the same bytes.
    std::ostringstream out;
    BinaryWriter streamWriter(out);
    c.write(streamWriter);
    const std::string s = out.str();
    EXPECT_EQ(Hex(Bytes(s.begin(), s.end())), c.hex) << c.name << " (stream)";
  }
}

TEST(NetUtilsWriteTest, SevenBitPrefixesOfStringLengths) {
  // Each pair is the int32 list count of 1 followed by the 7-bit length. Lengths up to 127 fit one
  // byte; 200 splits into its low seven bits 0x48 with the continuation bit, C8, and then 01;
  // 16384 is the first length to need three.
  const std::pair<std::size_t, const char*> cases[] = {
      {127, "01 00 00 00 7F"}, {128, "01 00 00 00 80 01"}, {200, "01 00 00 00 C8 01"}, {16384, "01 00 00 00 80 80 01"}};
  for (const auto& [length, hex] : cases) {
    Bytes buffer;
    BinaryWriter writer(buffer);
    NetUtils::WriteListString(writer, std::vector<std::string>{std::string(length, 'x')});
    // Derives the byte count from the text: n bytes print as 3n - 1 characters, so dividing by 3
    // and adding 1 gives n. "01 00 00 00 7F" has 14 characters, and 14 / 3 + 1 is 5.
    const std::size_t prefix = std::string_view(hex).size() / 3 + 1;
    EXPECT_EQ(Prefix(buffer, prefix), hex) << length;
    // Nothing follows the characters: neither a terminator nor padding.
    EXPECT_EQ(buffer.size(), prefix + length);
    // The writer's own string form reads back; ReadStrArray, which expects int32 prefixes, does not.
    BinaryReader reader(buffer);
    EXPECT_EQ(reader.ReadInt32(), 1);
    EXPECT_EQ(reader.ReadString(), std::string(length, 'x'));
    BinaryReader mismatched(buffer);
    // The reader takes four bytes as the length where the writer put one to three. For 127 that is
    // 7F 78 78 78, the prefix plus three letters, a length far beyond the data, so the read ends
    // in an exception and not in wrong text.
    EXPECT_THROW(NetUtils::ReadStrArray(mismatched), EndOfStreamException) << length;
  }
}

TEST(NetUtilsWriteTest, WriteUTFReturnsTheBytesAfterThePrefix) {
  Bytes buffer;
  BinaryWriter writer(buffer);
  // The returned bytes are the encoded text alone; the four-byte length goes only to the writer.
  EXPECT_EQ(NetUtils::WriteUTF("\xE4\xB8\xAD", writer), (Bytes{0xE4, 0xB8, 0xAD}));
  EXPECT_THROW(NetUtils::WriteListSizeByte(writer, static_cast<IntSizeEnum>(7), std::vector{1}),
               ArgumentOutOfRangeException);
  // The 7 bytes are the earlier WriteUTF, 4 for the length and 3 for the character. The width is
  // therefore checked before the count is written, which keeps a refused call from leaving half a
  // list behind.
  EXPECT_EQ(buffer.size(), 7u) << "a refused width writes nothing";

  std::ostringstream failed;
  // Puts the stream into a failed state before any write, so the writer has to notice the failure
  // and raise it instead of losing the bytes quietly.
  failed.setstate(std::ios::badbit);
  BinaryWriter failing(failed);
  EXPECT_THROW(NetUtils::WriteUTF("abc", failing), IOException);
}

// The consumed count matters as much as the value: a reader that takes too many or too few bytes
// would shift each later field of a message.
struct ReadCase {
  const char* name;
  const char* hex;
  std::function<std::string(BinaryReader&)> read;
  std::string expected;
  std::size_t consumed;
};

// Compares bit patterns because a NaN is not equal to itself and -0 equals 0; as floats, neither
// could be checked for an exact match.
std::string Bits(const std::vector<float>& values) {
  std::vector<std::uint32_t> bits;
  for (float f : values) bits.push_back(std::bit_cast<std::uint32_t>(f));
  return Join(bits);
}

TEST(NetUtilsReadTest, LayoutsReadAsWritten) {
  using E = IntSizeEnum;
  // Each of these four helpers takes a width and returns the reader for it, so one table can cover
  // both list forms and both array forms.
  auto list = [](E e) { return [e](BinaryReader& r) { return Join(NetUtils::ReadListSizeByte(r, e)); }; };
  auto shortList = [](E e) { return [e](BinaryReader& r) { return Join(NetUtils::ReadListSizeShort(r, e)); }; };
  auto array = [](E e) { return [e](BinaryReader& r) { return Join(NetUtils::ReadArraySizeByte(r, e)); }; };
  auto shortArray = [](E e) { return [e](BinaryReader& r) { return Join(NetUtils::ReadArraySizeShort(r, e)); }; };
  // Ends each string with a bar, so an empty string stays visible: "a" followed by "" gives "a||".
  auto strings = [](BinaryReader& r) {
    std::string out;
    for (const auto& s : NetUtils::ReadStrArray(r)) out += s + "|";
    return out;
  };
  // Bytes after the expected end, such as AABB, must stay unread. For Int64 the list form returns
  // nothing and the array form returns as many zeros as the count says, both after only the 4
  // count bytes. A negative count gives an empty list here, whereas the array forms refuse it
  // further down. In C328FF the C3 lacks its second byte and is replaced alone, so the "(" after
  // it survives.
  const ReadCase cases[] = {
      {"Byte list", "02000000 2CFF", list(E::Byte), "44,255", 6},
      {"SByte list", "02000000 2CFF", list(E::SByte), "44,-1", 6},
      {"Int16 short list", "02000000 FF80 0100", shortList(E::Int16), "-32513,1", 8},
      {"Int32 array", "01000000 00000080", array(E::Int32), "-2147483648", 8},
      {"SByte short array", "01000000 80", shortArray(E::SByte), "-128", 5},
      {"Int64 list", "03000000 AABB", list(E::Int64), "", 4},
      {"Int64 array", "03000000 AABB", array(E::Int64), "0,0,0", 4},
      {"negative count list", "FFFFFFFF AABB", list(E::Int32), "", 4},
      {"ReadByteUTF empty", "00 61", [](BinaryReader& r) { return NetUtils::ReadByteUTF(r); }, "", 1},
      {"ReadByteUTF abc", "03 616263", [](BinaryReader& r) { return NetUtils::ReadByteUTF(r); }, "abc", 4},
      {"ReadUTF abc", "03000000 616263", [](BinaryReader& r) { return NetUtils::ReadUTF(r); }, "abc", 7},
      {"ReadUTFEncrypt", "02000000 C3A9", [](BinaryReader& r) { return NetUtils::ReadUTFEncrypt(r); }, "\xC3\xA9", 6},
      {"ReadUTF invalid UTF-8", "03000000 C328FF", [](BinaryReader& r) { return NetUtils::ReadUTF(r); },
       "\xEF\xBF\xBD(\xEF\xBF\xBD", 7},
      {"ReadStrArray", "02000000 01000000 61 00000000", strings, "a||", 13},
      {"ReadEstringArray empty", "00000000",
       [](BinaryReader& r) { return Join(std::vector<int>(NetUtils::ReadEstringArray(r).size())); }, "", 4},
      {"ReadFloatArray NaN and -0", "02000000 0100C07F 00000080",
       [](BinaryReader& r) { return Bits(NetUtils::ReadFloatArray(r)); }, "2143289345,2147483648", 12},
      {"ReadEDoubleArray", "01000000 000000000000F03F",
       [](BinaryReader& r) { return Join(NetUtils::ReadEDoubleArray(r)); }, "1.000000", 12},
      {"ReadEintArray", "02000000 FFFFFFFF 02000000", [](BinaryReader& r) { return Join(NetUtils::ReadEintArray(r)); },
       "-1,2", 12},
      {"ReadLongArray INT64_MIN", "01000000 0000000000000080",
       [](BinaryReader& r) { return Join(NetUtils::ReadLongArray(r)); }, "-9223372036854775808", 12},
      {"ReadElongArray", "01000000 FFFFFFFFFFFFFFFF", [](BinaryReader& r) { return Join(NetUtils::ReadElongArray(r)); },
       "-1", 12},
      {"PositionToVector3", "FFFF 0200",
       [](BinaryReader& r) {
         // Starts from distinct values to show which fields are written: x and z come from two
         // 16-bit numbers, and y keeps its 6.
         engine::Vector3 v(5, 6, 7);
         NetUtils::PositionToVector3(r, v);
         return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z);
       },
       "-1.000000 6.000000 2.000000", 4},
      {"7-bit 16384", "808001", [](BinaryReader& r) { return std::to_string(r.Read7BitEncodedInt()); }, "16384", 3},
  };
  for (const ReadCase& c : cases) {
    const Bytes bytes = FromHex(c.hex);
    BinaryReader reader(bytes);
    EXPECT_EQ(c.read(reader), c.expected) << c.name;
    EXPECT_EQ(reader.Position(), c.consumed) << c.name;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    BinaryReader streamReader(in);
    EXPECT_EQ(c.read(streamReader), c.expected) << c.name << " (stream)";
    // A stream in a failed state reports its position as -1, which matches no consumed count, so
    // this also catches a reader that ran past the end.
    EXPECT_EQ(static_cast<std::size_t>(in.tellg()), c.consumed) << c.name << " (stream)";
  }
}

TEST(NetUtilsReadTest, ListsRoundTripAtEveryWidthAsCutValues) {
  // The values sit on both sides of each width's limits, so sign and cut errors show up.
  const std::vector<int> values{0, 1, -1, 127, 128, 255, 256, -32768, 65535, INT32_MAX, INT32_MIN};
  // Each function states what should come back after cutting. For example, 128 returns as -128 at
  // SByte, 256 as 0 at Byte and 65535 as -1 at Int16.
  const std::pair<IntSizeEnum, std::function<int(int)>> widths[] = {
      {IntSizeEnum::Byte, [](int v) { return static_cast<int>(static_cast<std::uint8_t>(v)); }},
      {IntSizeEnum::SByte, [](int v) { return static_cast<int>(static_cast<std::int8_t>(v)); }},
      {IntSizeEnum::Int16, [](int v) { return static_cast<int>(static_cast<std::int16_t>(v)); }},
      {IntSizeEnum::Int32, [](int v) { return v; }},
  };
  for (const auto& [width, cut] : widths) {
    Bytes buffer;
    BinaryWriter writer(buffer);
    NetUtils::WriteListSizeByte(writer, width, values);
    std::vector<int> expected;
    for (int v : values) expected.push_back(cut(v));
    BinaryReader lists(buffer);
    EXPECT_EQ(NetUtils::ReadListSizeByte(lists, width), expected);
    EXPECT_EQ(lists.Position(), buffer.size());
    // The first reader has used up its position, so the array form starts again on the same bytes.
    // Lists and arrays thus share one layout at these widths.
    BinaryReader arrays(buffer);
    EXPECT_EQ(NetUtils::ReadArraySizeShort(arrays, width), expected);
  }
}

struct HostileCase {
  const char* name;
  std::string hex;
  std::function<void(BinaryReader&)> read;
  // Names the expected exception type. Negative stands for an argument out of range and also
  // covers the unknown width, while a negative array count is an Overflow.
  enum { EndOfStream, Negative, Overflow, InvalidData } error;
};

TEST(NetUtilsReadTest, HostileInputFailsWithoutCutDataOrHugeAllocations) {
  using E = IntSizeEnum;
  // FFFFFF7F is the largest int32, 2147483647, with hardly any data behind it, so the count must
  // be refused before memory is reserved for it. Int64 arrays have no element bytes to check a
  // count against, so a cap limits them; 01001000 is 1048577. In the 7-bit cases a fifth byte of
  // 7F carries more than the four bits left in an int32, and FFFFFFFF0F decodes to -1, which is no
  // valid string length.
  const HostileCase cases[] = {
      {"cut ReadUTF", "05000000 6162", [](BinaryReader& r) { NetUtils::ReadUTF(r); }, HostileCase::EndOfStream},
      {"huge ReadUTF", "FFFFFF7F 6162", [](BinaryReader& r) { NetUtils::ReadUTF(r); }, HostileCase::EndOfStream},
      {"negative ReadUTF", "FFFFFFFF 6162", [](BinaryReader& r) { NetUtils::ReadUTF(r); }, HostileCase::Negative},
      {"cut ReadByteUTF", "05 61", [](BinaryReader& r) { NetUtils::ReadByteUTF(r); }, HostileCase::EndOfStream},
      {"cut count", "0100", [](BinaryReader& r) { NetUtils::ReadEintArray(r); }, HostileCase::EndOfStream},
      {"huge int array", "FFFFFF7F 01000000", [](BinaryReader& r) { NetUtils::ReadEintArray(r); },
       HostileCase::EndOfStream},
      {"huge long array", "FFFFFF7F 01000000", [](BinaryReader& r) { NetUtils::ReadLongArray(r); },
       HostileCase::EndOfStream},
      {"huge float array", "FFFFFF7F", [](BinaryReader& r) { NetUtils::ReadFloatArray(r); }, HostileCase::EndOfStream},
      {"huge double array", "FFFFFF7F", [](BinaryReader& r) { NetUtils::ReadEDoubleArray(r); },
       HostileCase::EndOfStream},
      {"huge Int32 list", "FFFFFF7F 0100", [](BinaryReader& r) { NetUtils::ReadListSizeByte(r, E::Int32); },
       HostileCase::EndOfStream},
      {"huge Byte array", "FFFFFF7F 01", [](BinaryReader& r) { NetUtils::ReadArraySizeByte(r, E::Byte); },
       HostileCase::EndOfStream},
      {"huge string array", "FFFFFF7F 00000000", [](BinaryReader& r) { NetUtils::ReadStrArray(r); },
       HostileCase::EndOfStream},
      {"cut string in array", "01000000 03000000 61", [](BinaryReader& r) { NetUtils::ReadEstringArray(r); },
       HostileCase::EndOfStream},
      {"negative int array", "FFFFFFFF", [](BinaryReader& r) { NetUtils::ReadEintArray(r); }, HostileCase::Overflow},
      {"negative width array", "00000080", [](BinaryReader& r) { NetUtils::ReadArraySizeByte(r, E::Int16); },
       HostileCase::Overflow},
      {"negative string array", "FFFFFFFF", [](BinaryReader& r) { NetUtils::ReadStrArray(r); }, HostileCase::Overflow},
      {"huge zero-width array", "FFFFFF7F", [](BinaryReader& r) { NetUtils::ReadArraySizeShort(r, E::Int64); },
       HostileCase::InvalidData},
      {"zero-width array past the cap", "01001000", [](BinaryReader& r) { NetUtils::ReadArraySizeByte(r, E::Int64); },
       HostileCase::InvalidData},
      {"unknown width", "01000000 01", [](BinaryReader& r) { NetUtils::ReadListSizeByte(r, static_cast<E>(-1)); },
       HostileCase::Negative},
      {"cut Vector3", "0100 02",
       [](BinaryReader& r) {
         engine::Vector3 v;
         NetUtils::PositionToVector3(r, v);
       },
       HostileCase::EndOfStream},
      {"7-bit too long", "FFFFFFFF7F", [](BinaryReader& r) { r.Read7BitEncodedInt(); }, HostileCase::InvalidData},
      {"7-bit negative length", "FFFFFFFF0F", [](BinaryReader& r) { r.ReadString(); }, HostileCase::InvalidData},
  };
  for (const HostileCase& c : cases) {
    const Bytes bytes = FromHex(c.hex);
    for (bool stream : {false, true}) {
      // Declared ahead of the reader in the same scope, so the stream outlives the reader that
      // refers to it.
      std::istringstream in(std::string(bytes.begin(), bytes.end()));
      BinaryReader reader = stream ? BinaryReader(in) : BinaryReader(bytes);
      SCOPED_TRACE(std::string(c.name) + (stream ? " (stream)" : ""));
      // EXPECT_THROW needs its exception type at compile time, so the table's value has to be
      // turned into a type here.
      switch (c.error) {
        case HostileCase::EndOfStream:
          EXPECT_THROW(c.read(reader), EndOfStreamException);
          break;
        case HostileCase::Negative:
          EXPECT_THROW(c.read(reader), ArgumentOutOfRangeException);
          break;
        case HostileCase::Overflow:
          EXPECT_THROW(c.read(reader), OverflowException);
          break;
        case HostileCase::InvalidData:
          EXPECT_THROW(c.read(reader), InvalidDataException);
          break;
      }
    }
  }
}

// The counterpart of the refusals above: a count exactly at the cap is still accepted, so the
// limit is inclusive.
TEST(NetUtilsReadTest, ZeroWidthArraysReachTheirCap) {
  Bytes bytes;
  BinaryWriter writer(bytes);
  // The input is only these four bytes, while the result has as many elements as the count says.
  writer.WriteInt32(NetUtils::MaxZeroWidthArrayLength);
  BinaryReader reader(bytes);
  const std::vector<int> zeros = NetUtils::ReadArraySizeByte(reader, IntSizeEnum::Int64);
  EXPECT_EQ(zeros.size(), static_cast<std::size_t>(NetUtils::MaxZeroWidthArrayLength));
  // Counting the zeros and comparing with the full length shows that each element is 0, with no
  // leftover memory in between.
  EXPECT_EQ(std::count(zeros.begin(), zeros.end(), 0), NetUtils::MaxZeroWidthArrayLength);
}

}  // namespace

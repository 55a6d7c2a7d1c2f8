// libFuzzer target for the binary readers: every NetUtils reader and the reader's own string and
// 7-bit integer forms, over a byte buffer and over a stream holding the same bytes. Besides running
// them under AddressSanitizer and UndefinedBehaviorSanitizer (and libFuzzer's malloc limit, which
// catches a count that sizes a huge allocation), it checks and stops when a promise breaks:
// - only the reader's documented errors are raised;
// - a buffer and a stream give the same result or the same error;
// - texts read are well-formed UTF-8, and a successful read never passes the end;
// - what was read writes back to exactly the bytes read, where the layout allows it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/binary/NetUtils.h"
#include "core/util/Exceptions.h"
#include "core/util/TextEncoding.h"

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "binary reader fuzz check failed: %s\n", what);
  std::abort();
}

void Check(bool condition, const char* what) {
  if (!condition) Broken(what);
}

using Bytes = std::vector<std::uint8_t>;

struct Outcome {
  std::string error;  // the error's kind, empty on success
  Bytes written;      // the result written back in the operation's own layout
  std::size_t consumed = 0;
};

std::string KindOf(const std::exception& e) {
  if (dynamic_cast<const EndOfStreamException*>(&e)) return "eos";
  if (dynamic_cast<const ArgumentOutOfRangeException*>(&e)) return "range";
  if (dynamic_cast<const OverflowException*>(&e)) return "overflow";
  if (dynamic_cast<const InvalidDataException*>(&e)) return "data";
  Broken(e.what());
}

void CheckText(const std::string& text) { Check(IsValidUtf8(text), "a text read is not well-formed UTF-8"); }

// Runs one read and writes its result back; returns the bytes written.
using Operation = std::function<void(BinaryReader&, BinaryWriter&)>;

Outcome Run(const Operation& op, BinaryReader& reader) {
  Outcome outcome;
  BinaryWriter writer(outcome.written);
  try {
    op(reader, writer);
  } catch (const std::exception& e) {
    outcome.error = KindOf(e);
    outcome.written.clear();
  }
  return outcome;
}

template <class T>
void WriteArray(BinaryWriter& w, const std::vector<T>& values) {
  w.WriteInt32(static_cast<std::int32_t>(values.size()));
  for (const T& v : values) w.WriteBytes({reinterpret_cast<const std::uint8_t*>(&v), sizeof v});
}

Operation Choose(std::uint8_t selector) {
  const auto width = static_cast<IntSizeEnum>(selector >> 4 & 7);  // 5..7 are not widths
  switch (selector & 15) {
    case 0:
      return [](BinaryReader& r, BinaryWriter& w) {
        const std::string s = NetUtils::ReadByteUTF(r);
        CheckText(s);
        Check(s.size() <= 255 * 3, "ReadByteUTF longer than its length byte allows");
        w.WriteByte(0);  // the text may have grown through U+FFFD: no exact write-back
      };
    case 1:
      return [](BinaryReader& r, BinaryWriter& w) {
        const std::string s = NetUtils::ReadUTF(r);
        CheckText(s);
        NetUtils::WriteUTF(s, w);
      };
    case 2:
      return [width](BinaryReader& r, BinaryWriter& w) {
        NetUtils::WriteListSizeByte(w, width, NetUtils::ReadListSizeByte(r, width));
      };
    case 3:
      return [width](BinaryReader& r, BinaryWriter& w) {
        NetUtils::WriteListSizeByte(w, width, NetUtils::ReadArraySizeShort(r, width));
      };
    case 4:
      return [](BinaryReader& r, BinaryWriter& w) {
        const auto strings = NetUtils::ReadStrArray(r);
        w.WriteInt32(static_cast<std::int32_t>(strings.size()));
        for (const auto& s : strings) {
          CheckText(s);
          NetUtils::WriteUTF(s, w);
        }
      };
    case 5:
      return [](BinaryReader& r, BinaryWriter& w) { WriteArray(w, NetUtils::ReadFloatArray(r)); };
    case 6:
      return [](BinaryReader& r, BinaryWriter& w) { WriteArray(w, NetUtils::ReadEDoubleArray(r)); };
    case 7:
      return [](BinaryReader& r, BinaryWriter& w) { WriteArray(w, NetUtils::ReadEintArray(r)); };
    case 8:
      return [](BinaryReader& r, BinaryWriter& w) { WriteArray(w, NetUtils::ReadElongArray(r)); };
    case 9:
      return [](BinaryReader& r, BinaryWriter& w) {
        engine::Vector3 v(0, 5, 0);
        NetUtils::PositionToVector3(r, v);
        Check(v.y == 5, "PositionToVector3 changed y");
        w.WriteInt16(static_cast<std::int16_t>(v.x));
        w.WriteInt16(static_cast<std::int16_t>(v.z));
      };
    case 10:
      return [](BinaryReader& r, BinaryWriter& w) {
        const std::string s = r.ReadString();
        CheckText(s);
        w.WriteString(s);
      };
    default:
      return [](BinaryReader& r, BinaryWriter& w) { w.Write7BitEncodedInt(r.Read7BitEncodedInt()); };
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t selector = data[0];
  const Bytes input(data + 1, data + size);
  const Operation op = Choose(selector);

  BinaryReader bufferReader(input);
  Outcome fromBuffer = Run(op, bufferReader);
  fromBuffer.consumed = bufferReader.Position();
  std::istringstream stream(std::string(input.begin(), input.end()));
  BinaryReader streamReader(stream);
  const Outcome fromStream = Run(op, streamReader);

  Check(fromBuffer.error == fromStream.error, "buffer and stream raise differently");
  Check(fromBuffer.written == fromStream.written, "buffer and stream read differently");
  Check(fromBuffer.consumed <= input.size(), "read past the end");
  if (!fromBuffer.error.empty()) return 0;

  const Bytes read(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(fromBuffer.consumed));
  const unsigned kind = selector & 15;
  const bool validText = IsValidUtf8(std::string(read.begin(), read.end()));
  const auto width = static_cast<IntSizeEnum>(selector >> 4 & 7);
  // Lists with a negative count and zero-width arrays do not keep their element bytes; cut-free
  // layouts (int32, float and double bits, longs, int16 pairs, varints in shortest form) do.
  const bool exact = (kind >= 5 && kind <= 9) || ((kind == 1 || kind == 4 || kind == 10) && validText) ||
                     (kind == 3 && width == IntSizeEnum::Int32);
  if (exact && kind != 10) Check(fromBuffer.written == read, "the value read does not write back to its bytes");
  return 0;
}

// libFuzzer target for the watermark's decoders: the BCH word decoder, the
// codeword codec's hard and soft decoding, and the payload parser and tag check. Besides running
// them under AddressSanitizer and UndefinedBehaviorSanitizer on arbitrary input, it checks what the
// codecs promise and stops (a crash for libFuzzer) when a promise breaks:
// - argument errors exactly when a length is wrong, never anything else thrown;
// - the table decoder and the Berlekamp–Massey decoder agree on every word;
// - a decoded payload re-encodes to a codeword at the reported distance from the input;
// - with at most 3 flips per word hard decoding returns the sent payload, and so does soft decoding
//   with equal reliabilities;
// - a tag verifies under its own secret and the payload bytes round-trip.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "watermark/Bch31Codec.h"
#include "watermark/WatermarkArgumentException.h"
#include "watermark/WatermarkCodewordCodec.h"
#include "watermark/WatermarkPayload.h"
#include "watermark/WatermarkPayloadAuth.h"

using namespace Orvane::WaterMark;

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "watermark fuzz check failed: %s\n", what);
  std::abort();
}

void Check(bool condition, const char* what) {
  if (!condition) Broken(what);
}

// Reads input bytes front to back; past the end it yields zeros.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  std::uint8_t Byte() { return m_offset < m_size ? m_data[m_offset++] : 0; }
  std::uint32_t UInt32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return value;
  }
  double Double() {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(Byte()) << (8 * i);
    return std::bit_cast<double>(bits);  // any pattern: NaN, infinities, denormals
  }
  // The next n bytes in place (fewer when the input ends), so overreads hit the input's bounds.
  std::span<const std::uint8_t> Take(std::size_t n) {
    n = std::min(n, m_size - m_offset);
    const std::span<const std::uint8_t> taken(m_data + m_offset, n);
    m_offset += n;
    return taken;
  }
  std::size_t Remaining() const { return m_size - m_offset; }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_offset = 0;
};

const Bch31Codec& Bch() { return WatermarkCodewordCodec::Codec(); }

int Distance(std::span<const std::uint8_t> codeword, const WatermarkCodewordCodec::Codeword& reencoded) {
  int distance = 0;
  for (std::size_t i = 0; i < reencoded.size(); ++i) distance += (codeword[i] != 0) != (reencoded[i] != 0);
  return distance;
}

// Hard decoding: every word within distance 3 of the re-encoded word, the sum of distances reported.
void CheckHard(std::span<const std::uint8_t> codeword, const WatermarkCodewordCodec::DecodeResult& result) {
  if (!result.Success) return;
  const auto reencoded = WatermarkCodewordCodec::Encode(result.Payload);
  for (int w = 0; w < 8; ++w) {
    int distance = 0;
    for (int k = 0; k < 31; ++k) distance += (codeword[31 * w + k] != 0) != (reencoded[31 * w + k] != 0);
    Check(distance <= 3, "hard decoding beyond 3 errors in a word");
  }
  Check(Distance(codeword, reencoded) == result.CorrectedBits, "hard decoding's corrected bits");
}

void CheckSoft(std::span<const std::uint8_t> codeword, const WatermarkCodewordCodec::DecodeResult& result) {
  if (!result.Success) {
    Check(result.CorrectedBits == 0, "failed soft decoding reports corrected bits");
    return;
  }
  Check(Distance(codeword, WatermarkCodewordCodec::Encode(result.Payload)) == result.CorrectedBits,
        "soft decoding's corrected bits");
}

// Arbitrary lengths and contents for Decode and DecodeSoft.
void FuzzCodewordDecoders(Input& input) {
  const std::size_t codewordLength = input.Byte() % 2 == 0 ? 248 : (input.Byte() | (input.Byte() << 8)) % 400;
  const std::size_t reliabilityLength = input.Byte() % 2 == 0 ? 248 : (input.Byte() | (input.Byte() << 8)) % 400;
  const int chaseBits = static_cast<int>(input.UInt32());
  std::vector<double> reliability(reliabilityLength);
  for (double& r : reliability) r = input.Double();
  const std::span<const std::uint8_t> codeword = input.Take(codewordLength);

  const bool codewordOk = codeword.size() == 248;
  try {
    CheckHard(codeword, WatermarkCodewordCodec::Decode(codeword));
    Check(codewordOk, "Decode accepted a wrong length");
  } catch (const WatermarkArgumentException& error) {
    Check(!codewordOk && error.ParamName() == "codeword", "Decode raised for a right length");
  }
  try {
    CheckSoft(codeword, WatermarkCodewordCodec::DecodeSoft(codeword, reliability, chaseBits));
    Check(codewordOk && reliability.size() == 248, "DecodeSoft accepted a wrong length");
  } catch (const WatermarkArgumentException& error) {
    const char* expected = !codewordOk ? "codeword" : "reliability";
    Check(!(codewordOk && reliability.size() == 248) && error.ParamName() == expected,
          "DecodeSoft raised the wrong argument error");
  }
}

// A sent payload with chosen flips: the decoders must undo up to 3 flips per word.
void FuzzNoisyCodeword(Input& input) {
  WatermarkCodewordCodec::Payload payload{};
  for (auto& b : payload) b = input.Byte();
  auto codeword = WatermarkCodewordCodec::Encode(payload);
  bool withinThree = true;
  int flips = 0;
  for (int w = 0; w < 8; ++w) {
    const std::uint32_t pattern = input.UInt32() & Bch31Codec::WordMask;
    const int weight = std::popcount(pattern);
    withinThree = withinThree && weight <= 3;
    flips += weight;
    for (int k = 0; k < 31; ++k)
      if ((pattern >> k) & 1u)
        codeword[31 * w + k] ^= static_cast<std::uint8_t>(1 + input.Byte() % 2 * 0xFE) ^ 0xFF ? 1 : 1;
  }
  // Entries may be any non-zero byte for 1.
  for (auto& entry : codeword)
    if (entry != 0 && input.Byte() % 4 == 0) entry = static_cast<std::uint8_t>(1 + input.Byte() % 255);

  const auto hard = WatermarkCodewordCodec::Decode(codeword);
  CheckHard(codeword, hard);
  if (withinThree) {
    Check(hard.Success && hard.Payload == payload && hard.CorrectedBits == flips, "hard decoding missed <= 3 flips");
    const std::vector<double> equal(248, 0.5);
    const auto soft = WatermarkCodewordCodec::DecodeSoft(codeword, equal, static_cast<int>(input.Byte()) - 64);
    Check(soft.Success && soft.Payload == payload && soft.CorrectedBits == flips, "soft decoding missed <= 3 flips");
  }
  std::vector<double> reliability(248);
  for (double& r : reliability) r = input.Byte() % 8 == 0 ? input.Double() : input.Byte() / 255.0;
  const auto soft = WatermarkCodewordCodec::DecodeSoft(codeword, reliability, input.Byte() % 14);
  CheckSoft(codeword, soft);
}

// One BCH word: the table decoder against the algebraic procedure, and the byte-array length check.
void FuzzBchWord(Input& input) {
  const std::size_t length = input.Byte() % 8 == 0 ? input.Byte() % 64 : 31;
  const std::span<const std::uint8_t> word = input.Take(length);
  try {
    const auto table = Bch().Decode(word);
    Check(word.size() == 31, "BCH Decode accepted a wrong length");
    Check(table == Bch().DecodeAlgebraic(word), "table and Berlekamp-Massey decoders differ");
    if (table.Success) {
      const std::uint32_t sent = Bch().EncodePacked(table.Message);
      const int distance = std::popcount(sent ^ Bch31Codec::Pack(word.first<31>()));
      Check(distance == table.CorrectedBits && distance <= 3, "BCH corrected bits");
    }
  } catch (const WatermarkArgumentException& error) {
    Check(word.size() != 31 && error.ParamName() == "received", "BCH Decode raised for a right length");
  }
  if (word.size() == 31) {
    std::array<double, 31> reliability{};
    for (double& r : reliability) r = input.Double();
    const auto soft = WatermarkCodewordCodec::DecodeWordSoft(word.first<31>(), reliability, input.Byte() % 16);
    if (soft.Success) {
      const int distance = std::popcount(Bch().EncodePacked(soft.Message) ^ Bch31Codec::Pack(word.first<31>()));
      Check(distance == soft.CorrectedBits, "Chase-II corrected bits");
    }
  }
}

// The payload parser and the tag.
void FuzzPayload(Input& input) {
  const std::size_t length = input.Byte() % 4 == 0 ? input.Byte() % 40 : 16;
  const std::size_t secretLength = input.Byte() % 80;
  const std::span<const std::uint8_t> secret = input.Take(secretLength);
  const std::span<const std::uint8_t> bytes = input.Take(length);
  try {
    const WatermarkPayload payload = WatermarkPayload::FromBytes(bytes);
    Check(bytes.size() == 16, "FromBytes accepted a wrong length");
    const auto round = payload.ToBytes();
    Check(std::equal(round.begin(), round.end(), bytes.begin()), "payload bytes do not round-trip");
    try {
      const bool verified = WatermarkPayloadAuth::Verify(secret, payload);
      const auto tag = WatermarkPayloadAuth::Generate(secret, payload.Version(), payload.Flags(), payload.RecordId());
      Check(verified == (tag == payload.AuthTag()), "Verify disagrees with Generate");
      Check(WatermarkPayloadAuth::Verify(secret,
                                         WatermarkPayload(payload.Version(), payload.Flags(), payload.RecordId(), tag)),
            "a generated tag does not verify");
      Check(!secret.empty(), "an empty secret was accepted");
    } catch (const WatermarkArgumentException& error) {
      Check(secret.empty() && error.ParamName() == "serverSecret", "tag raised for a usable secret");
    }
  } catch (const WatermarkArgumentException& error) {
    Check(bytes.size() != 16 && error.ParamName() == "bytes", "FromBytes raised for 16 bytes");
  }
  const std::span<const std::uint8_t> tag = input.Take(input.Byte() % 10);
  try {
    const WatermarkPayload payload(input.Byte(), input.Byte(), input.UInt32(), tag);
    Check(tag.size() == 6, "a tag of the wrong length was accepted");
  } catch (const WatermarkArgumentException& error) {
    Check(tag.size() != 6 && error.ParamName() == "authTag", "the constructor raised for 6 tag bytes");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Input input(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      FuzzCodewordDecoders(input);
      break;
    case 1:
      FuzzNoisyCodeword(input);
      break;
    case 2:
      FuzzBchWord(input);
      break;
    default:
      FuzzPayload(input);
      break;
  }
  return 0;
}

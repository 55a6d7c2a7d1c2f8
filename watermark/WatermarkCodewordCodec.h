#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "watermark/Bch31Codec.h"
#include "watermark/WatermarkCoreConfig.h"

namespace Orvane::WaterMark {

// The 16-byte payload as a 248-entry codeword of eight BCH(31,16) words and back, with
// hard decoding and soft (Chase-II) decoding. Stateless apart from the shared read-only BCH codec;
// any number of callers may use it at once. Codeword entries are bits; non-zero counts as 1.
class WatermarkCodewordCodec {
 public:
  static constexpr int WordBits = WatermarkCoreConfig::BchWordBits;
  static constexpr int WordCount = WatermarkCoreConfig::BchWordCount;
  static constexpr int CodewordBits = WatermarkCoreConfig::CodewordBits;
  static constexpr int PayloadBytes = WatermarkCoreConfig::PayloadBytes;
  static constexpr int DefaultChaseBits = 8;
  static constexpr int MinChaseBits = 1;
  static constexpr int MaxChaseBits = 12;

  using Codeword = std::array<std::uint8_t, CodewordBits>;
  using Payload = std::array<std::uint8_t, PayloadBytes>;

  struct DecodeResult {
    bool Success = false;
    std::array<std::uint8_t, PayloadBytes> Payload{};
    int CorrectedBits = 0;

    constexpr DecodeResult() = default;
    constexpr DecodeResult(bool success, const std::array<std::uint8_t, PayloadBytes>& payload, int correctedBits)
        : Success(success), Payload(payload), CorrectedBits(correctedBits) {}
  };

  // The Chase-II result of one word (public for tests and benchmarks).
  struct SoftWordResult {
    bool Success = false;
    std::uint16_t Message = 0;
    int CorrectedBits = 0;
  };

  WatermarkCodewordCodec() = delete;

  // 16 bytes in; WatermarkArgumentException("payload") on another length.
  static Codeword Encode(std::span<const std::uint8_t> payload);

  // Hard decoding; WatermarkArgumentException("codeword") unless 248 entries.
  static DecodeResult Decode(std::span<const std::uint8_t> codeword);

  // Soft decoding with one reliability per entry (larger = more reliable); chaseBits is clamped
  // to 1..12. The codeword's length is checked first ("codeword"), then the reliabilities'
  // ("reliability"); nothing is read past either.
  static DecodeResult DecodeSoft(std::span<const std::uint8_t> codeword, std::span<const double> reliability,
                                 int chaseBits = DefaultChaseBits);

  // Chase-II decoding of one 31-entry word with its 31 reliabilities; chaseBits clamped to 1..12.
  static SoftWordResult DecodeWordSoft(std::span<const std::uint8_t, WordBits> hardWord,
                                       std::span<const double, WordBits> reliability, int chaseBits);

  // The one shared BCH codec, made on first use.
  static const Bch31Codec& Codec();
};

}  // namespace Orvane::WaterMark

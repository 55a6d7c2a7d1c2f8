#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Orvane::WaterMark {

// The binary BCH(31,16) code over GF(32) (x^5 + x^2 + 1), correcting up to 3 errors.
//
// A word is 31 entries: 0..14 parity, 15..30 message bits 0..15 (bit 0 least significant). Entries
// are bits; an entry other than 0 or 1 counts as 1. The packed form holds entry i in bit i of a
// 32-bit integer (bit 31 clear).
//
// Hard decoding is table-driven: the 15-bit syndrome (the remainder of the received polynomial by
// g(x)) indexes a table of the unique error pattern of weight <= 3 that has it. That is exactly the
// bounded-distance decoder that the Berlekamp–Massey and Chien procedure computes (success
// iff a codeword lies within distance 3, then that codeword, with the distance as corrected bits,
// since the code's minimum distance is 7); DecodeAlgebraic keeps that procedure step by step as
// the reference the table is checked against.
class Bch31Codec {
 public:
  static constexpr int N = 31;
  static constexpr int K = 16;
  static constexpr int T = 3;
  static constexpr int ParityBits = 15;
  static constexpr int PrimitivePolynomial = 37;  // x^5 + x^2 + 1
  static constexpr std::uint32_t WordMask = 0x7FFFFFFFu;
  static constexpr std::uint32_t NoPattern = 0xFFFFFFFFu;  // syndrome of no correctable pattern

  using Word = std::array<std::uint8_t, N>;

  struct DecodeResult {
    bool Success = false;
    std::uint16_t Message = 0;
    int CorrectedBits = 0;

    constexpr DecodeResult() = default;
    constexpr DecodeResult(bool success, std::uint16_t message, int correctedBits)
        : Success(success), Message(message), CorrectedBits(correctedBits) {}
    static const DecodeResult Failed;
    friend constexpr bool operator==(const DecodeResult&, const DecodeResult&) = default;
  };

  // Builds the field tables and the generator (throws std::logic_error should the generator not
  // have 16 coefficients), then the encoding and syndrome tables.
  Bch31Codec();

  // Systematic encoding of a 16-bit message.
  Word Encode(std::uint16_t message) const;
  // Hard decoding of a 31-entry word; WatermarkArgumentException("received") on another length.
  DecodeResult Decode(std::span<const std::uint8_t> received) const;
  // The Berlekamp–Massey / Chien decoder, step by step; same results as Decode, slower.
  DecodeResult DecodeAlgebraic(std::span<const std::uint8_t> received) const;

  // Packed forms, used by the codeword codec.
  std::uint32_t EncodePacked(std::uint16_t message) const noexcept {
    return (static_cast<std::uint32_t>(message) << ParityBits) |
           (m_encodeLow[message & 0xFFu] ^ m_encodeHigh[message >> 8]);
  }
  std::uint16_t Syndrome(std::uint32_t word) const noexcept {
    return static_cast<std::uint16_t>(m_syndromeByte[0][word & 0xFFu] ^ m_syndromeByte[1][(word >> 8) & 0xFFu] ^
                                      m_syndromeByte[2][(word >> 16) & 0xFFu] ^
                                      m_syndromeByte[3][(word >> 24) & 0x7Fu]);
  }
  // The error pattern of weight <= 3 with this syndrome, or NoPattern.
  std::uint32_t ErrorPattern(std::uint16_t syndrome) const noexcept { return m_errorOfSyndrome[syndrome & 0x7FFFu]; }
  DecodeResult DecodePacked(std::uint32_t word) const noexcept;

  static std::uint32_t Pack(std::span<const std::uint8_t, N> word) noexcept;
  static Word Unpack(std::uint32_t packed) noexcept;

  // g(x), index = power of x; and as a bit mask (0x8FAF).
  const std::array<std::uint8_t, 16>& Generator() const noexcept { return m_generator; }
  std::uint32_t GeneratorMask() const noexcept { return m_generatorMask; }

 private:
  void BuildFieldTables();
  void BuildGenerator();
  void BuildFastTables();
  std::vector<int> MinimalPolynomial(int exponent) const;
  int Evaluate(std::span<const std::uint8_t> polynomial, int x) const;
  int Alpha(int exponent) const;
  int Multiply(int left, int right) const;
  int Inverse(int value) const;
  static std::uint16_t Extract(std::span<const std::uint8_t> codeword);
  static std::vector<std::uint8_t> ToBinary(const std::vector<int>& values);
  static bool Contains(const std::vector<std::vector<std::uint8_t>>& list, const std::vector<std::uint8_t>& candidate);
  std::uint32_t Remainder(std::uint32_t word) const noexcept;
  Word LongDivisionEncode(std::uint16_t message) const;

  std::array<int, 31> m_alphaPower{};
  std::array<int, 32> m_alphaLog{};
  std::array<std::uint8_t, 16> m_generator{};
  std::uint32_t m_generatorMask = 0;

  std::array<std::uint32_t, 256> m_encodeLow{};   // parity of the message byte 0
  std::array<std::uint32_t, 256> m_encodeHigh{};  // parity of the message byte 1
  std::array<std::array<std::uint16_t, 256>, 4> m_syndromeByte{};
  std::vector<std::uint32_t> m_errorOfSyndrome;  // 32,768 entries
};

}  // namespace Orvane::WaterMark

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "WatermarkTestSupport.h"
#include "watermark/Bch31Codec.h"
#include "watermark/WatermarkCodewordCodec.h"

using Orvane::WaterMark::Bch31Codec;
using Orvane::WaterMark::WatermarkCodewordCodec;

namespace {

const Bch31Codec& Codec() { return WatermarkCodewordCodec::Codec(); }

// Systematic encoding by long division, written independently of the codec.
std::uint32_t ReferenceEncode(std::uint16_t message) {
  constexpr std::uint32_t g = 0x8FAF;
  std::uint32_t word = static_cast<std::uint32_t>(message) << 15;
  std::uint32_t remainder = word;
  for (int i = 30; i >= 15; --i)
    if ((remainder >> i) & 1u) remainder ^= g << (i - 15);
  return word | remainder;
}

Bch31Codec::Word Flip(const Bch31Codec::Word& word, std::uint32_t pattern) {
  Bch31Codec::Word flipped = word;
  for (int i = 0; i < 31; ++i)
    if ((pattern >> i) & 1u) flipped[i] ^= 1;
  return flipped;
}

std::vector<std::uint32_t> PatternsOfWeight(int weight) {
  std::vector<std::uint32_t> patterns;
  std::uint32_t p = (1u << weight) - 1;
  while (p <= Bch31Codec::WordMask) {  // Gosper's hack: the next value with as many set bits
    patterns.push_back(p);
    const std::uint32_t lowest = p & (0u - p);
    const std::uint32_t ripple = p + lowest;
    p = (((ripple ^ p) >> 2) / lowest) | ripple;
  }
  return patterns;
}

// Every pattern of weight 1..3.
std::vector<std::uint32_t> CorrectablePatterns() {
  std::vector<std::uint32_t> patterns;
  for (int w = 1; w <= 3; ++w) {
    const auto some = PatternsOfWeight(w);
    patterns.insert(patterns.end(), some.begin(), some.end());
  }
  return patterns;
}

}  // namespace

TEST(Bch31Codec, PatternHelper) {
  EXPECT_EQ(PatternsOfWeight(1).size(), 31u);
  EXPECT_EQ(PatternsOfWeight(2).size(), 465u);
  EXPECT_EQ(PatternsOfWeight(3).size(), 4495u);
  EXPECT_EQ(PatternsOfWeight(4).size(), 31465u);
}

TEST(Bch31Codec, GeneratorPolynomial) {
  EXPECT_EQ(Codec().GeneratorMask(), 0x8FAFu);
  const std::array<std::uint8_t, 16> expected = {1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0, 1};
  EXPECT_EQ(Codec().Generator(), expected);
}

TEST(Bch31Codec, EncodeFixedVectors) {
  EXPECT_EQ(Codec().Encode(0), Bch31Codec::Word{});
  const Bch31Codec::Word all = Codec().Encode(0xFFFF);
  for (int i = 15; i < 31; ++i) EXPECT_EQ(all[i], 1);
  // (x^15 + ... + x^30) mod g(x) = x^14 + ... + 1: the all-one word is a codeword.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(all[i], 1);
  EXPECT_EQ(Bch31Codec::Pack(Codec().Encode(1)), 0x8FAFu);
  EXPECT_EQ(Bch31Codec::Pack(Codec().Encode(0x1234)), 0x091A2529u);
  EXPECT_EQ(Bch31Codec::Pack(Codec().Encode(0x8000)), 0x400047D7u);
}

TEST(Bch31Codec, EncodeMatchesLongDivisionForEveryMessage) {
  for (std::uint32_t m = 0; m < 65536; ++m) {
    const auto message = static_cast<std::uint16_t>(m);
    const std::uint32_t word = Codec().EncodePacked(message);
    ASSERT_EQ(word, ReferenceEncode(message)) << m;
    ASSERT_EQ(Codec().Syndrome(word), 0) << m;
    if (m % 509 == 0) {
      ASSERT_EQ(Bch31Codec::Pack(Codec().Encode(message)), word);
    }
  }
}

TEST(Bch31Codec, RoundTripOfEveryMessage) {
  for (std::uint32_t m = 0; m < 65536; ++m) {
    const auto message = static_cast<std::uint16_t>(m);
    const Bch31Codec::DecodeResult result = Codec().Decode(Codec().Encode(message));
    ASSERT_TRUE(result.Success);
    ASSERT_EQ(result.Message, message);
    ASSERT_EQ(result.CorrectedBits, 0);
  }
}

// All 65,536 messages × all 4,992 patterns of 1..3 errors in an optimised build (about a second);
// under AddressSanitizer every 61st message.
TEST(Bch31Codec, CorrectsEveryPatternOfUpToThreeErrors) {
  const std::vector<std::uint32_t> patterns = CorrectablePatterns();
  ASSERT_EQ(patterns.size(), 4991u);
  const std::uint32_t step = WatermarkTest::kUnderAddressSanitizer ? 61 : 1;
  for (std::uint32_t m = 0; m < 65536; m += step) {
    const auto message = static_cast<std::uint16_t>(m);
    const std::uint32_t word = Codec().EncodePacked(message);
    for (const std::uint32_t pattern : patterns) {
      const Bch31Codec::DecodeResult result = Codec().DecodePacked(word ^ pattern);
      if (!result.Success || result.Message != message || result.CorrectedBits != std::popcount(pattern)) {
        FAIL() << "message " << m << " pattern " << std::hex << pattern;
      }
    }
  }
}

// The byte-array interface on a sample of words (the exhaustive loop above uses the packed form).
TEST(Bch31Codec, ByteWordsWithUpToThreeErrors) {
  const std::vector<std::uint32_t> patterns = CorrectablePatterns();
  for (const std::uint16_t message : {0x0000, 0xFFFF, 0x1234, 0xA5A5, 0x8001}) {
    const Bch31Codec::Word word = Codec().Encode(message);
    for (const std::uint32_t pattern : patterns) {
      const Bch31Codec::DecodeResult result = Codec().Decode(Flip(word, pattern));
      ASSERT_TRUE(result.Success);
      ASSERT_EQ(result.Message, message);
      ASSERT_EQ(result.CorrectedBits, std::popcount(pattern));
    }
  }
}

// With four errors hard decoding never returns the sent message: it fails, or (when the word lies
// within distance 3 of another codeword) returns a different message with 3 corrections.
TEST(Bch31Codec, FourErrorsNeverDecodeToTheSentMessage) {
  const std::vector<std::uint32_t> patterns = PatternsOfWeight(4);
  const int messages = WatermarkTest::kUnderAddressSanitizer ? 8 : 128;
  std::mt19937 random(4);
  for (int n = 0; n < messages; ++n) {
    const auto message = static_cast<std::uint16_t>(random());
    const std::uint32_t word = Codec().EncodePacked(message);
    int failed = 0;
    for (const std::uint32_t pattern : patterns) {
      const Bch31Codec::DecodeResult result = Codec().DecodePacked(word ^ pattern);
      if (result.Success) {
        ASSERT_NE(result.Message, message);
        ASSERT_EQ(result.CorrectedBits, 3);
      } else {
        ASSERT_EQ(result, Bch31Codec::DecodeResult::Failed);
        ++failed;
      }
    }
    // The rest lie within distance 3 of a neighbour at distance 7: the code has 155 words of
    // weight 7, each holding 35 patterns of weight 4, so 31,465 − 5,425 fail outright.
    EXPECT_EQ(failed, 31465 - 155 * 35);
  }
  for (const std::uint32_t pattern : {0x0Fu, 0x40000007u, 0x00111100u}) {  // byte interface
    const auto result = Codec().Decode(Flip(Codec().Encode(0x5555), pattern));
    EXPECT_FALSE(result.Success && result.Message == 0x5555);
  }
}

// The table decoder against the Berlekamp–Massey / Chien procedure.
TEST(Bch31Codec, TableDecoderAgreesWithBerlekampMassey) {
  const std::vector<std::uint32_t> patterns = CorrectablePatterns();
  const auto four = PatternsOfWeight(4);
  for (const std::uint16_t message : {0x0000, 0xFFFF, 0x1234, 0xBEEF}) {
    const Bch31Codec::Word word = Codec().Encode(message);
    for (const std::uint32_t pattern : patterns) {
      const auto received = Flip(word, pattern);
      ASSERT_EQ(Codec().Decode(received), Codec().DecodeAlgebraic(received)) << std::hex << pattern;
    }
    for (std::size_t i = 0; i < four.size(); i += 7) {
      const auto received = Flip(word, four[i]);
      ASSERT_EQ(Codec().Decode(received), Codec().DecodeAlgebraic(received)) << std::hex << four[i];
    }
  }
  std::mt19937 random(31);
  const int samples = WatermarkTest::kUnderAddressSanitizer ? 10000 : 50000;
  int successes = 0;
  for (int n = 0; n < samples; ++n) {
    const std::uint32_t packed = random() & Bch31Codec::WordMask;
    const auto received = Bch31Codec::Unpack(packed);
    const auto table = Codec().Decode(received);
    ASSERT_EQ(table, Codec().DecodeAlgebraic(received)) << std::hex << packed;
    successes += table.Success;
  }
  // About 4,992 of the 32,768 syndromes are correctable.
  EXPECT_NEAR(static_cast<double>(successes) / samples, 4992.0 / 32768.0, 0.01);
}

// Exhaustive equivalence with the algebraic decoder over all 2^31 words, by cosets: S1..S6 are the
// received polynomial evaluated at roots of g(x), so they, the Berlekamp–Massey locator, the Chien
// positions and the final syndrome check depend on the word only through its remainder by g(x)
// (its 15-bit syndrome). Both decoders flip the same positions for every word of a coset when they
// do for one word of it, and the message is read from the flipped word. So agreement on one word
// per syndrome (the word equal to its own remainder) is agreement everywhere.
TEST(Bch31Codec, TableDecoderAgreesWithBerlekampMasseyOnEverySyndrome) {
  const Bch31Codec& bch = Codec();
  int correctable = 0;
  for (std::uint32_t syndrome = 0; syndrome < (1u << 15); ++syndrome) {
    ASSERT_EQ(bch.Syndrome(syndrome), syndrome);
    const auto word = Bch31Codec::Unpack(syndrome);
    const auto table = bch.Decode(word);
    ASSERT_EQ(table, bch.DecodeAlgebraic(word)) << std::hex << syndrome;
    correctable += table.Success;
  }
  EXPECT_EQ(correctable, 1 + 31 + 465 + 4495);
}

TEST(Bch31Codec, NonBinaryEntriesCountAsOne) {
  Bch31Codec::Word word = Codec().Encode(0xC3C3);
  for (auto& entry : word)
    if (entry == 1) entry = 0x80;
  word[3] = word[3] ? 0 : 7;  // one error
  const auto result = Codec().Decode(word);
  EXPECT_TRUE(result.Success);
  EXPECT_EQ(result.Message, 0xC3C3);
  EXPECT_EQ(result.CorrectedBits, 1);
  EXPECT_EQ(Codec().DecodeAlgebraic(word), result);
}

TEST(Bch31Codec, WrongWordLengthsRaiseTheArgumentError) {
  for (const std::size_t length : {0u, 30u, 32u, 248u}) {
    const std::vector<std::uint8_t> word(length, 0);
    WatermarkTest::ExpectArgumentError([&] { (void)Codec().Decode(word); }, "received", "BCH 码字必须是 31 位");
    WatermarkTest::ExpectArgumentError([&] { (void)Codec().DecodeAlgebraic(word); }, "received",
                                       "BCH 码字必须是 31 位");
  }
}

TEST(Bch31Codec, FailedResultIsAllZero) {
  EXPECT_FALSE(Bch31Codec::DecodeResult::Failed.Success);
  EXPECT_EQ(Bch31Codec::DecodeResult::Failed.Message, 0);
  EXPECT_EQ(Bch31Codec::DecodeResult::Failed.CorrectedBits, 0);
}

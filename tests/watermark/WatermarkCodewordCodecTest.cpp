/*
 * Checks that 16-byte payloads survive encoding to 248 entries, eight words of 31 that carry two
 * payload bytes each, and decoding, either hard or guided by reliabilities. The helpers at the top
 * draw payloads, flip entries and decode one word by an exhaustive search; the tests damage
 * codewords and compare the codec's answer with the sent payload or with that search. No state
 * passes between tests: those with random data seed their own generator with a fixed number, so
 * one added or removed draw changes the data that follows it in that test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "WatermarkTestSupport.h"
#include "watermark/Bch31Codec.h"
#include "watermark/WatermarkCodewordCodec.h"

using Orvane::WaterMark::Bch31Codec;
using Orvane::WaterMark::WatermarkCodewordCodec;
using Codec = WatermarkCodewordCodec;

namespace {

using Payload = Codec::Payload;
using Reliability = std::vector<double>;

Payload RandomPayload(std::mt19937& random) {
  Payload payload{};
  for (auto& byte : payload) byte = static_cast<std::uint8_t>(random());
  return payload;
}

// NaN sorts before every number and two NaNs count as equal, so {0.5, NaN, -inf} becomes NaN,
// -inf, 0.5. A plain < is no valid ordering once NaN occurs, and std::stable_sort requires one.
bool LessReliable(double left, double right) {
  if (std::isnan(left)) return !std::isnan(right);
  if (std::isnan(right)) return false;
  return left < right;
}

// DecodeWordSoft step by step, the slow way: copy, flip, BCH-decode, seen table, re-encode, cost.
// Ties in reliability keep position order (the order the implementation chose, see docs/design.md).
Codec::SoftWordResult ReferenceWordSoft(std::span<const std::uint8_t> hardWord, std::span<const double> reliability,
                                        int chaseBits, bool algebraic) {
  const Bch31Codec& bch = Codec::Codec();
  // The clamp bounds the work to between 2 and 4096 patterns and keeps the shift below valid for
  // any int.
  const int c = std::clamp(chaseBits, 1, 12);
  Bch31Codec::Word hard{};
  // Any nonzero entry counts as 1; the flips by ^= 1 and the comparison with the re-encoded word
  // need pure 0/1 values.
  for (int i = 0; i < 31; ++i) hard[i] = hardWord[i] != 0 ? 1 : 0;
  std::array<int, 31> order{};
  std::iota(order.begin(), order.end(), 0);
  // Afterwards order[0] is the least reliable position, so the first c entries are the ones worth
  // flipping.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return LessReliable(reliability[a], reliability[b]); });
  std::vector<bool> seen(65536, false);
  double bestCost = std::numeric_limits<double>::max();
  Codec::SoftWordResult best;
  // Bit j of p flips position order[j]: p = 0 tries the word as received, p = 5 flips order[0] and
  // order[2].
  for (std::uint32_t p = 0; p < (1u << c); ++p) {
    Bch31Codec::Word candidate = hard;
    for (int j = 0; j < c; ++j)
      if ((p >> j) & 1u) candidate[order[j]] ^= 1;
    const auto decoded = algebraic ? bch.DecodeAlgebraic(candidate) : bch.Decode(candidate);
    // A repeated message can be skipped because its cost depends only on the message and the
    // received word, not on the pattern that led to it.
    if (!decoded.Success || seen[decoded.Message]) continue;
    seen[decoded.Message] = true;
    const Bch31Codec::Word reencoded = bch.Encode(decoded.Message);
    double cost = 0;
    int distance = 0;
    for (int i = 0; i < 31; ++i) {
      // The comparison is with the received word, not with the candidate, so entries flipped by
      // the pattern count as corrections just like those changed by BCH.
      if (reencoded[i] != hard[i]) {
        // The small constant makes a change cost something even at reliability 0: with all
        // reliabilities 0, one change costs 0.000001 and three cost 0.000003, so the nearer
        // codeword wins.
        cost += reliability[i] + 0.000001;
        ++distance;
      }
    }
    // Strict comparison keeps the first of equally cheap candidates, so pattern order is part of
    // the result. A cost of NaN or +infinity never passes, and if no candidate passes, best keeps
    // its initial values.
    if (cost < bestCost) {
      bestCost = cost;
      best.Success = true;
      best.Message = decoded.Message;
      best.CorrectedBits = distance;
    }
  }
  return best;
}

// Message and count are compared even when both sides failed, so a failed decode must also leave
// the same values behind.
void ExpectSameSoft(const Codec::SoftWordResult& a, const Codec::SoftWordResult& b) {
  EXPECT_EQ(a.Success, b.Success);
  EXPECT_EQ(a.Message, b.Message);
  EXPECT_EQ(a.CorrectedBits, b.CorrectedBits);
}

void ExpectSameDecode(const Codec::DecodeResult& a, const Codec::DecodeResult& b) {
  EXPECT_EQ(a.Success, b.Success);
  EXPECT_EQ(a.Payload, b.Payload);
  EXPECT_EQ(a.CorrectedBits, b.CorrectedBits);
}

// Flips `count` distinct positions of word `word` and returns them.
std::vector<int> FlipInWord(Codec::Codeword& codeword, int word, int count, std::mt19937& random) {
  // Taking the front of a shuffled list of 0..30 gives distinct positions, so no flip cancels
  // another. count must lie in 0..31, and the returned positions are relative to the word: callers
  // add 31 * word.
  std::array<int, 31> positions{};
  std::iota(positions.begin(), positions.end(), 0);
  std::shuffle(positions.begin(), positions.end(), random);
  std::vector<int> flipped(positions.begin(), positions.begin() + count);
  for (const int k : flipped) codeword[31 * word + k] ^= 1;
  return flipped;
}

}  // namespace

// Word i takes payload bytes 2i and 2i + 1, low byte first, and puts message bit k at entry 15 +
// k. For word 0 the bytes 0x03 and 0x14 give message 0x1403, so entries 15, 16, 25 and 27 are 1
// among its sixteen message entries.
TEST(WatermarkCodewordCodec, EncodeLayout) {
  Payload payload{};
  // The sixteen bytes all differ (the last, 258, wraps to 2), so swapped bytes or words would
  // show.
  for (int i = 0; i < 16; ++i) payload[i] = static_cast<std::uint8_t>(0x11 * i + 3);
  const Codec::Codeword codeword = Codec::Encode(payload);
  for (int i = 0; i < 8; ++i) {
    const auto message = static_cast<std::uint16_t>(payload[2 * i] + 256 * payload[2 * i + 1]);
    const Bch31Codec::Word word = Codec::Codec().Encode(message);
    for (int k = 0; k < 31; ++k) ASSERT_EQ(codeword[31 * i + k], word[k]) << i << ' ' << k;
    for (int k = 0; k < 16; ++k) ASSERT_EQ(codeword[31 * i + 15 + k], (message >> k) & 1);
  }
  for (const std::uint8_t entry : codeword) EXPECT_LE(entry, 1);
}

TEST(WatermarkCodewordCodec, EncodeRejectsWrongPayloadLengths) {
  // Empty, one byte short, one byte long, and 248, the length of a codeword.
  for (const std::size_t length : {0u, 15u, 17u, 248u}) {
    const std::vector<std::uint8_t> payload(length, 0);
    WatermarkTest::ExpectArgumentError([&] { (void)Codec::Encode(payload); }, "payload", "payload 必须是 16 字节");
  }
}

TEST(WatermarkCodewordCodec, RoundTripHardAndSoft) {
  std::mt19937 random(1);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int n = 0; n < 300; ++n) {
    const Payload payload = RandomPayload(random);
    const Codec::Codeword codeword = Codec::Encode(payload);
    const auto hard = Codec::Decode(codeword);
    EXPECT_TRUE(hard.Success);
    EXPECT_EQ(hard.Payload, payload);
    EXPECT_EQ(hard.CorrectedBits, 0);
    Reliability reliability(248);
    // Every third round has all reliabilities 0, where only the small constant per change
    // separates the sent word from others.
    for (auto& r : reliability) r = n % 3 == 0 ? 0.0 : unit(random);
    const auto soft = Codec::DecodeSoft(codeword, reliability, 1 + n % 12);
    EXPECT_TRUE(soft.Success);
    EXPECT_EQ(soft.Payload, payload);
    EXPECT_EQ(soft.CorrectedBits, 0);
  }
}

// Codewords differ in at least 7 places, so up to three flips leave the sent one nearest: at most
// 3 entries away against at least 4 for any other. With equal reliabilities the soft cost follows
// that distance, so both decoders must agree.
TEST(WatermarkCodewordCodec, UpToThreeFlipsPerWord) {
  std::mt19937 random(2);
  const Reliability equal(248, 0.5);
  for (int n = 0; n < 200; ++n) {
    const Payload payload = RandomPayload(random);
    Codec::Codeword codeword = Codec::Encode(payload);
    int flips = 0;
    for (int word = 0; word < 8; ++word) {
      const int count = static_cast<int>(random() % 4);
      FlipInWord(codeword, word, count, random);
      flips += count;
    }
    const auto hard = Codec::Decode(codeword);
    EXPECT_TRUE(hard.Success);
    EXPECT_EQ(hard.Payload, payload);
    // The count is the sum over all eight words, from 0 to 24 here.
    EXPECT_EQ(hard.CorrectedBits, flips);
    const auto soft = Codec::DecodeSoft(codeword, equal);
    EXPECT_TRUE(soft.Success);
    EXPECT_EQ(soft.Payload, payload);
    EXPECT_EQ(soft.CorrectedBits, flips);
  }
}

// Words with 4..8 flips, all among the c = 8 least reliable positions: hard decoding cannot
// recover them, Chase-II does, and reports the flips as corrected bits. The flipped entries are so
// much less reliable (at most 0.031 against at least 0.5) that any other codeword, which must
// differ from the sent one in at least 7 places and so touch a reliable entry, costs more.
TEST(WatermarkCodewordCodec, ChaseRecoversFlipsAmongTheLeastReliablePositions) {
  std::mt19937 random(3);
  int hardFailures = 0;
  for (int n = 0; n < 100; ++n) {
    const Payload payload = RandomPayload(random);
    Codec::Codeword codeword = Codec::Encode(payload);
    Reliability reliability(248);
    for (auto& r : reliability) r = 0.5 + 0.5 * std::generate_canonical<double, 53>(random);
    int flips = 0;
    for (int word = 0; word < 8; ++word) {
      // Four to eight flips, always more than the three BCH can correct alone.
      const int count = 4 + static_cast<int>(random() % 5);
      for (const int k : FlipInWord(codeword, word, count, random)) reliability[31 * word + k] = 0.001 * (k + 1);
      flips += count;
    }
    const auto hard = Codec::Decode(codeword);
    // Beyond three flips a word may fail or land on a different codeword; either is accepted, only
    // the sent payload is not.
    EXPECT_FALSE(hard.Success && hard.Payload == payload);
    hardFailures += !hard.Success;
    // Eight test positions cover every flip of a word, so one of the 256 patterns undoes them all.
    const auto soft = Codec::DecodeSoft(codeword, reliability, 8);
    ASSERT_TRUE(soft.Success);
    EXPECT_EQ(soft.Payload, payload);
    EXPECT_EQ(soft.CorrectedBits, flips);
  }
  // A codeword counts here as soon as one of its eight words cannot be decoded, so wrong but
  // successful decodes of all eight should be rare.
  EXPECT_GT(hardFailures, 90);
}

TEST(WatermarkCodewordCodec, ChaseWordExample) {
  // Five flips in one word at its five least reliable positions.
  const Bch31Codec::Word sent = Codec::Codec().Encode(0xBEEF);
  Bch31Codec::Word received = sent;
  std::array<double, 31> reliability{};
  reliability.fill(1.0);
  for (const int k : {2, 9, 17, 23, 30}) {
    received[k] ^= 1;
    reliability[k] = 0.05;
  }
  const auto hard = Codec::Codec().Decode(received);
  EXPECT_FALSE(hard.Success && hard.Message == 0xBEEF);
  // The sent word costs 5 × 0.050001 = 0.250005. Any other codeword differs from it in at least 7
  // places, at least 2 of them outside the five flips, and so costs more than 2.
  const auto soft = Codec::DecodeWordSoft(received, reliability, 8);
  EXPECT_TRUE(soft.Success);
  EXPECT_EQ(soft.Message, 0xBEEF);
  EXPECT_EQ(soft.CorrectedBits, 5);
  // With c = 4 only four of the five are tried; the fifth is still corrected by BCH (1 error).
  const auto four = Codec::DecodeWordSoft(received, reliability, 4);
  EXPECT_TRUE(four.Success);
  EXPECT_EQ(four.Message, 0xBEEF);
  // With c = 1 the word is out of reach.
  const auto one = Codec::DecodeWordSoft(received, reliability, 1);
  // Equal reliabilities go by position, so the one test position is entry 2; four flips remain,
  // one too many. Decoding to some other message is allowed.
  EXPECT_FALSE(one.Success && one.Message == 0xBEEF);
}

// The packed Chase-II against the slow procedure, over random words and reliabilities with ties,
// zeros, negative values, infinities and NaN.
TEST(WatermarkCodewordCodec, SoftWordAgreesWithTheSlowProcedure) {
  std::mt19937 random(5);
  const int samples = WatermarkTest::kUnderAddressSanitizer ? 150 : 1500;
  for (int n = 0; n < samples; ++n) {
    const int c = 1 + n % 12;
    // The skip comes before any draw, so skipped rounds do not change the data of later ones.
    if (c > 10 && n % 5 != 0) continue;  // the reference is slow for 2^11, 2^12 patterns
    Bch31Codec::Word word{};
    // Noisy codewords (likely decodable) and random words.
    if (n % 2 == 0) {
      word = Codec::Codec().Encode(static_cast<std::uint16_t>(random()));
      // Up to eight flips; a position can be drawn twice and then returns to its old value, so the
      // real number of errors may be lower.
      for (int f = static_cast<int>(random() % 9); f > 0; --f) word[random() % 31] ^= 1;
    } else {
      for (auto& entry : word) entry = static_cast<std::uint8_t>(random() % 2);
    }
    std::array<double, 31> reliability{};
    for (auto& r : reliability) {
      // Since n also selects the kind of word, cases 0, 2 and 4 meet noisy codewords and cases 1,
      // 3 and 5 random words.
      switch (n % 6) {
        case 0:
          r = std::generate_canonical<double, 53>(random);
          break;
        case 1:
          r = static_cast<double>(random() % 4) * 0.25;
          break;  // many ties
        case 2:
          r = 0.5;
          break;
        case 3:
          r = std::generate_canonical<double, 53>(random) - 0.5;
          break;
        case 4: {
          // Each special value has a chance of one in eight per entry. +infinity and -infinity
          // among the differing entries sum to NaN, and such a candidate must lose in both
          // procedures.
          const auto pick = random() % 8;
          r = pick == 0   ? std::numeric_limits<double>::quiet_NaN()
              : pick == 1 ? std::numeric_limits<double>::infinity()
              : pick == 2 ? -std::numeric_limits<double>::infinity()
                          : std::generate_canonical<double, 53>(random);
          break;
        }
        default:
          r = 1e-3 * static_cast<double>(random() % 1000);
          break;
      }
    }
    // Every fiftieth round uses the algebraic decoder in the reference, which ties both BCH
    // decoders to the same answers.
    const auto expected = ReferenceWordSoft(word, reliability, c, n % 50 == 0);
    const auto actual = Codec::DecodeWordSoft(word, reliability, c);
    // Must stand before the comparison: it adds n to failure messages only while in scope.
    SCOPED_TRACE(n);
    ExpectSameSoft(actual, expected);
  }
}

// Values below 1 must act as 1 and values above 12 as 12, including the extremes of int, where
// arithmetic on the parameter before clamping could overflow.
TEST(WatermarkCodewordCodec, ChaseBitsAreClamped) {
  std::mt19937 random(6);
  int differing = 0;
  const int samples = WatermarkTest::kUnderAddressSanitizer ? 40 : 200;
  for (int n = 0; n < samples; ++n) {
    Codec::Codeword codeword = Codec::Encode(RandomPayload(random));
    Reliability reliability(248);
    for (auto& r : reliability) r = std::generate_canonical<double, 53>(random);
    for (int word = 0; word < 8; ++word)
      for (const int k : FlipInWord(codeword, word, 4 + static_cast<int>(random() % 3), random))
        reliability[31 * word + k] *= 0.1;
    const auto one = Codec::DecodeSoft(codeword, reliability, 1);
    ExpectSameDecode(Codec::DecodeSoft(codeword, reliability, 0), one);
    ExpectSameDecode(Codec::DecodeSoft(codeword, reliability, -3), one);
    ExpectSameDecode(Codec::DecodeSoft(codeword, reliability, std::numeric_limits<int>::min()), one);
    const auto twelve = Codec::DecodeSoft(codeword, reliability, 12);
    ExpectSameDecode(Codec::DecodeSoft(codeword, reliability, 13), twelve);
    ExpectSameDecode(Codec::DecodeSoft(codeword, reliability, std::numeric_limits<int>::max()), twelve);
    // Counts words where the bounds give different answers; without one, the equalities above
    // would also hold for a decoder that ignores the parameter.
    differing += one.Success != twelve.Success || one.Payload != twelve.Payload;
  }
  EXPECT_GT(differing, 0);  // the bound matters on these words
}

TEST(WatermarkCodewordCodec, FailingWordThreeStopsDecoding) {
  // A word that neither hard decoding nor Chase-II with c = 1 can decode (equal reliabilities:
  // the one test position is entry 0).
  const Bch31Codec& bch = Codec::Codec();
  std::mt19937 random(7);
  std::uint32_t bad = 0;
  // Within three flips of a codeword lie 1 + 31 + 465 + 4495 = 4992 patterns, so the 65536
  // codewords cover about 15 % of all 31-bit words and the search ends quickly. Bit 0 is entry 0,
  // so bad ^ 1 is what the single test pattern produces.
  for (;;) {
    bad = random() & Bch31Codec::WordMask;
    if (!bch.DecodePacked(bad).Success && !bch.DecodePacked(bad ^ 1u).Success) break;
  }
  Payload payload{};
  for (int i = 0; i < 16; ++i) payload[i] = static_cast<std::uint8_t>(0xA0 + i);
  Codec::Codeword codeword = Codec::Encode(payload);
  codeword[0] ^= 1;       // word 0: 1 correction
  codeword[31 + 4] ^= 1;  // word 1: 2 corrections
  codeword[31 + 20] ^= 1;
  codeword[62 + 30] ^= 1;                                                                      // word 2: 1 correction
  for (int k = 0; k < 31; ++k) codeword[93 + k] = static_cast<std::uint8_t>((bad >> k) & 1u);  // word 3
  // Reaching this word would raise the hard count from 4 to 5 and fill payload bytes 8 and 9.
  codeword[124 + 1] ^= 1;  // word 4: decodable, never reached

  Payload partial{};
  // Three decoded words give six bytes; the rest must stay zero.
  std::copy(payload.begin(), payload.begin() + 6, partial.begin());
  const auto hard = Codec::Decode(codeword);
  EXPECT_FALSE(hard.Success);
  EXPECT_EQ(hard.Payload, partial);
  EXPECT_EQ(hard.CorrectedBits, 4);

  const auto soft = Codec::DecodeSoft(codeword, Reliability(248, 0.25), 1);
  EXPECT_FALSE(soft.Success);
  EXPECT_EQ(soft.Payload, partial);
  // Unlike hard decoding, which keeps the 1 + 2 + 1 corrections made before the failure, soft
  // decoding reports 0 when it fails, though both keep the partial payload.
  EXPECT_EQ(soft.CorrectedBits, 0);
}

TEST(WatermarkCodewordCodec, LengthsAreCheckedBeforeAnythingIsRead) {
  // Has the right length, so calls with it get past the codeword check and reach the one for
  // reliabilities.
  const Codec::Codeword good{};
  for (const std::size_t length : {0u, 247u, 249u, 31u}) {
    const std::vector<std::uint8_t> codeword(length, 0);
    WatermarkTest::ExpectArgumentError([&] { (void)Codec::Decode(codeword); }, "codeword", "码字必须是 248 位");
    // The codeword is checked first, also when the reliabilities are wrong too.
    WatermarkTest::ExpectArgumentError([&] { (void)Codec::DecodeSoft(codeword, Reliability(248)); }, "codeword",
                                       "码字必须是 248 位");
    WatermarkTest::ExpectArgumentError([&] { (void)Codec::DecodeSoft(codeword, Reliability(length)); }, "codeword",
                                       "码字必须是 248 位");
    WatermarkTest::ExpectArgumentError([&] { (void)Codec::DecodeSoft(good, Reliability(length)); }, "reliability",
                                       "可靠度数量必须与码字一致");
  }
  WatermarkTest::ExpectArgumentError([&] { (void)Codec::DecodeSoft({}, {}); }, "codeword", "码字必须是 248 位");
  WatermarkTest::ExpectArgumentError([&] { (void)Codec::DecodeSoft(good, {}); }, "reliability",
                                     "可靠度数量必须与码字一致");
  // Spans that point into larger buffers are read only within their length.
  const std::vector<std::uint8_t> large(1000, 0);
  const Reliability reliabilities(1000, 1.0);
  // 248 zeros form a valid codeword, as the code is linear and message 0 encodes to all zeros.
  EXPECT_TRUE(Codec::DecodeSoft(std::span(large).first(248), std::span(reliabilities).first(248)).Success);
  WatermarkTest::ExpectArgumentError(
      [&] { (void)Codec::DecodeSoft(std::span(large).first(248), std::span(reliabilities).first(247)); }, "reliability",
      "可靠度数量必须与码字一致");
}

TEST(WatermarkCodewordCodec, NonFiniteReliabilitiesAreHandled) {
  std::mt19937 random(8);
  const Payload payload = RandomPayload(random);
  const Codec::Codeword codeword = Codec::Encode(payload);
  for (const double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    const auto result = Codec::DecodeSoft(codeword, Reliability(248, value));
    // The uncorrupted candidate costs 0 (no position differs) unless costs are NaN.
    EXPECT_TRUE(result.Success) << value;
    EXPECT_EQ(result.Payload, payload) << value;
  }
  // Negative reliabilities are outside the codec's promise; they decode to something, and read
  // nothing out of bounds.
  for (const double value : {-std::numeric_limits<double>::infinity(), -1.0, -0.0}) {
    const auto result = Codec::DecodeSoft(codeword, Reliability(248, value));
    // Only success is checked: with -1.0 each differing entry lowers the cost, so a codeword 7
    // entries away costs about -7 and beats the undamaged one at 0.
    EXPECT_TRUE(result.Success) << value;
  }
}

/*
 * Pins the generator and the seed derivation to fixed numbers, since a change in either would give
 * other sequences for the same key. The tests follow the layers upwards: raw 64-bit outputs and
 * the state behind them, then the bounded integers and signs drawn from them, then the seeds
 * hashed from key, scope and index. A generator is stateful, so each test or table row starts a
 * fresh one from its own seed, while DeriveSeed is called without one. The last test covers the
 * argument exception.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "watermark/WatermarkArgumentException.h"
#include "watermark/WatermarkPrng.h"

using Orvane::WaterMark::WatermarkArgumentException;
using Orvane::WaterMark::WatermarkPrng;

namespace {
// A view, not a copy: the text must outlive the span, as the string literals passed below do.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
}  // namespace

// The published SplitMix64 sequences (Vigna's reference, seed 0 and seed 1234567).
TEST(WatermarkPrng, FirstOutputsForSeedZero) {
  WatermarkPrng generator(0);
  EXPECT_EQ(generator.NextUInt64(), 0xE220A8397B1DCDAFull);
  EXPECT_EQ(generator.NextUInt64(), 0x6E789E6AA1B965F4ull);
  EXPECT_EQ(generator.NextUInt64(), 0x06C45D188009454Full);
  EXPECT_EQ(generator.NextUInt64(), 0xF88BB8A8724C81ECull);
}

TEST(WatermarkPrng, FirstOutputsForSeed1234567) {
  WatermarkPrng generator(1234567);
  EXPECT_EQ(generator.NextUInt64(), 6457827717110365317ull);
  EXPECT_EQ(generator.NextUInt64(), 3203168211198807973ull);
  EXPECT_EQ(generator.NextUInt64(), 9817491932198370423ull);
  EXPECT_EQ(generator.NextUInt64(), 4593380528125082431ull);
  EXPECT_EQ(generator.NextUInt64(), 16408922859458223821ull);
}

// The state after n steps is seed + n·0x9E3779B97F4A7C15 modulo 2^64, worked out by hand.
TEST(WatermarkPrng, StateAdvancesByTheGoldenGammaAndWraps) {
  // Worked values: 5 plus the step ends in 7C1A; the largest seed plus the step wraps to the step
  // minus one, ending in 7C14; three steps from 0 give 0x1DAA66D2C7DDF743F, whose leading 1 is
  // dropped.
  struct Case {
    std::uint64_t seed;
    int steps;
    std::uint64_t state;
  };
  for (const Case& c : {Case{5, 1, 0x9E3779B97F4A7C1Aull}, Case{0xFFFFFFFFFFFFFFFFull, 1, 0x9E3779B97F4A7C14ull},
                        Case{0, 3, 0xDAA66D2C7DDF743Full}}) {
    WatermarkPrng generator(c.seed);
    for (int i = 0; i < c.steps; ++i) generator.NextUInt64();
    EXPECT_EQ(generator.State(), c.state) << "seed " << c.seed;
  }
}

// A bound of zero or less consumes no output, so the numbers drawn afterwards stay the same as if
// the call had not been made.
TEST(WatermarkPrng, NextIntOfZeroOrNegativeReturnsZeroWithoutAdvancing) {
  WatermarkPrng generator(42);
  const std::uint64_t before = generator.State();
  EXPECT_EQ(generator.NextInt(0), 0);
  EXPECT_EQ(generator.NextInt(-5), 0);
  // The smallest int, written as a difference because 2147483648 does not fit an int literal.
  EXPECT_EQ(generator.NextInt(-2147483647 - 1), 0);
  EXPECT_EQ(generator.State(), before);
}

// Expected values below come from a short python3 transcription of SplitMix64 and of the
// seed derivation (64-bit FNV-1a steps, then one SplitMix64 output), written from their definitions.
TEST(WatermarkPrng, NextIntFixedVectorsForSeed99) {
  struct Case {
    int bound;
    std::array<int, 8> values;
  };
  // The rows share the same draws, as each restarts from seed 99. The row for 2 is the parity of
  // the row for 248 (35, 108, 107 against 1, 0, 1), as remainders of one draw must be.
  const Case cases[] = {
      {1, {0, 0, 0, 0, 0, 0, 0, 0}},
      {2, {1, 0, 1, 1, 0, 1, 1, 1}},
      {3, {2, 0, 1, 2, 1, 1, 0, 1}},
      {7, {2, 3, 0, 5, 3, 1, 5, 6}},
      {248, {35, 108, 107, 119, 44, 115, 163, 163}},
      {1000003, {400194, 900284, 451441, 907613, 357629, 441602, 97800, 821737}},
      {2147483647, {1378795088, 399694805, 463958888, 1841979920, 1574105147, 892722270, 1421690766, 1701311294}},
  };
  for (const Case& c : cases) {
    WatermarkPrng generator(99);
    std::array<int, 8> values{};
    for (int& value : values) value = generator.NextInt(c.bound);
    EXPECT_EQ(values, c.values) << "bound " << c.bound;
  }
}

TEST(WatermarkPrng, NextSignFixedVectorForSeed7) {
  WatermarkPrng generator(7);
  std::string signs;
  // Records whether the result is above zero, not its size.
  for (int i = 0; i < 32; ++i) signs.push_back(generator.NextSign() > 0 ? '+' : '-');
  EXPECT_EQ(signs, "+--+-+--+++-----+++-++++-+-+++--");
}

// An empty key and scope leave only the scheme seed and the index in the hash.
TEST(WatermarkPrng, DeriveSeedStartsFromTheSchemeSeed) {
  EXPECT_EQ(WatermarkPrng::DeriveSeed({}, u"", 0), 0x71B8262BB6E2E086ull);
  EXPECT_EQ(WatermarkPrng::DeriveSeed(Bytes("a"), u"", 0), 0x0433F4A064BA89A3ull);
}

TEST(WatermarkPrng, DeriveSeedFixedVectors) {
  // The scope alone moves the seed: key and index are as in the first vector above.
  EXPECT_EQ(WatermarkPrng::DeriveSeed({}, u"sync", 0), 0xDBE6B8A25769F746ull);
  EXPECT_EQ(WatermarkPrng::DeriveSeed(Bytes("key"), u"data", 247), 0x33493CE5FDB3D9C1ull);
  // The index is taken as unsigned 32-bit: -1 hashes 0xFFFFFFFF, zero-extended.
  EXPECT_EQ(WatermarkPrng::DeriveSeed(Bytes("key"), u"data", -1), 0x697352FCF489769Aull);
  // In UTF-8 each byte of this key is above 0x7F, so widening them as signed characters would feed
  // other values to the hash.
  EXPECT_EQ(WatermarkPrng::DeriveSeed(Bytes("水印"), u"interleave", 0), 0x96536C56AD481352ull);
}

// Each inequality changes a single input, the first by just one bit ("k" against "K"). The closing
// equality shows that the result does not depend on earlier calls.
TEST(WatermarkPrng, DeriveSeedSeparatesKeyScopeAndIndex) {
  const auto base = WatermarkPrng::DeriveSeed(Bytes("k"), u"data", 1);
  EXPECT_NE(base, WatermarkPrng::DeriveSeed(Bytes("K"), u"data", 1));
  EXPECT_NE(base, WatermarkPrng::DeriveSeed(Bytes("k"), u"sync", 1));
  EXPECT_NE(base, WatermarkPrng::DeriveSeed(Bytes("k"), u"data", 2));
  EXPECT_EQ(base, WatermarkPrng::DeriveSeed(Bytes("k"), u"data", 1));
}

TEST(WatermarkArgumentException, CarriesParameterAndChineseMessage) {
  const WatermarkArgumentException error("codeword", "码字必须是 248 位");
  EXPECT_EQ(error.ParamName(), "codeword");
  EXPECT_EQ(error.Message(), "码字必须是 248 位");
  // The text joins message and parameter name; ExpectArgumentError in the test support searches
  // what() for both.
  EXPECT_EQ(std::string(error.what()), "码字必须是 248 位（参数名：codeword）");
  // Compiles only while the exception derives publicly from std::invalid_argument, which lets
  // general handlers catch it.
  const std::invalid_argument& base = error;  // an argument error in the standard sense
  EXPECT_NE(std::string(base.what()).find("codeword"), std::string::npos);
}

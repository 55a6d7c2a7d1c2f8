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

TEST(WatermarkPrng, StateAdvancesByTheGoldenGamma) {
  WatermarkPrng generator(5);
  generator.NextUInt64();
  EXPECT_EQ(generator.State(), 5 + 0x9E3779B97F4A7C15ull);
}

TEST(WatermarkPrng, NextIntOfZeroOrNegativeReturnsZeroWithoutAdvancing) {
  WatermarkPrng generator(42);
  const std::uint64_t before = generator.State();
  EXPECT_EQ(generator.NextInt(0), 0);
  EXPECT_EQ(generator.NextInt(-5), 0);
  EXPECT_EQ(generator.NextInt(-2147483647 - 1), 0);
  EXPECT_EQ(generator.State(), before);
}

TEST(WatermarkPrng, NextIntIsTheUnsignedOutputModuloTheBound) {
  for (const int bound : {1, 2, 3, 7, 248, 1000003, 2147483647}) {
    WatermarkPrng a(99);
    WatermarkPrng b(99);
    for (int i = 0; i < 100; ++i) {
      const int value = a.NextInt(bound);
      EXPECT_EQ(static_cast<std::uint64_t>(value), b.NextUInt64() % static_cast<std::uint64_t>(bound));
      EXPECT_GE(value, 0);
      EXPECT_LT(value, bound);
    }
  }
}

TEST(WatermarkPrng, NextSignFollowsTheLowestBit) {
  WatermarkPrng a(7);
  WatermarkPrng b(7);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(a.NextSign(), (b.NextUInt64() & 1u) ? 1 : -1);
}

// Vectors from an independent implementation of DeriveSeed with the scheme's seed
// constant (docs/design.md, "Watermark").
TEST(WatermarkPrng, SchemeSeedConstantIsRecorded) { EXPECT_EQ(WatermarkPrng::SchemeSeed, 0xCBF29CE484222325ull); }

TEST(WatermarkPrng, DeriveSeedFixedVectors) {
  EXPECT_EQ(WatermarkPrng::DeriveSeed({}, u"sync", 0), 0xDBE6B8A25769F746ull);
  EXPECT_EQ(WatermarkPrng::DeriveSeed(Bytes("key"), u"data", 247), 0x33493CE5FDB3D9C1ull);
  // The index is taken as unsigned 32-bit: -1 hashes 0xFFFFFFFF, zero-extended.
  EXPECT_EQ(WatermarkPrng::DeriveSeed(Bytes("key"), u"data", -1), 0x697352FCF489769Aull);
  EXPECT_EQ(WatermarkPrng::DeriveSeed(Bytes("水印"), u"interleave", 0), 0x96536C56AD481352ull);
}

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
  EXPECT_EQ(std::string(error.what()), "码字必须是 248 位（参数名：codeword）");
  const std::invalid_argument& base = error;  // an argument error in the standard sense
  EXPECT_NE(std::string(base.what()).find("codeword"), std::string::npos);
}

/*
 * Pins down how a key is turned into balanced sign patterns and a bit-to-cell map, and how a
 * codeword becomes a 256 by 256 tile. Some tests check structure, such as balance, the permutation
 * and the strengths. Others compare digests and short prefixes with fixed values, so a change that
 * alters the carriers or tiles of an existing key fails here. The helpers flatten carriers and
 * tiles into bytes in a set order before hashing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "WatermarkTestSupport.h"
#include "watermark/WatermarkArgumentException.h"
#include "watermark/WatermarkCarrier.h"
#include "watermark/WatermarkSettings.h"

using namespace Orvane::WaterMark;

namespace {

// Cell numbers run row by row through a 16 by 16 grid: 51 is row 3, column 3, and 0, 15, 240 and
// 255 are the corners.
constexpr int kSyncCells[] = {0, 15, 51, 85, 170, 204, 240, 255};

// SHA-256 over sync carrier, data carriers (entries as bytes) and CellOfBit (int32 little-endian),
// the same digest an independent implementation printed.
std::string CarrierDigest(const WatermarkCarrier& carrier) {
  // The order of the parts belongs to the digest: 256 sync bytes, 248 times 256 data bytes and 248
  // times 4 cell bytes, 64736 in all.
  std::vector<std::uint8_t> bytes;
  for (const std::int8_t v : carrier.SyncCarrier()) bytes.push_back(static_cast<std::uint8_t>(v));
  for (const auto& data : carrier.DataCarriers())
    for (const std::int8_t v : data) bytes.push_back(static_cast<std::uint8_t>(v));
  // Shifting writes the low byte first on any host, unlike the raw copy in the tile digest.
  for (const int cell : carrier.CellOfBit())
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(cell) >> (8 * k)));
  return WatermarkTest::Sha256Hex(bytes);
}

// Hashes the raw float bits, so a difference in the last bit of one tile value changes the digest.
std::string TileDigest(const std::vector<float>& tile) {
  std::vector<std::uint8_t> bytes(tile.size() * sizeof(float));
  std::memcpy(bytes.data(), tile.data(), bytes.size());  // little-endian host
  return WatermarkTest::Sha256Hex(bytes);
}

// 128 of each sign account for all 256 entries, so no entry is 0 and the signs sum to 0. A
// constant brightness under a cell therefore cancels out in a correlation.
void ExpectBalanced(const WatermarkCarrier::Carrier& carrier) {
  const auto plus = std::count(carrier.begin(), carrier.end(), 1);
  const auto minus = std::count(carrier.begin(), carrier.end(), -1);
  EXPECT_EQ(plus, 128);
  EXPECT_EQ(minus, 128);
}

}  // namespace

// Known answers from a short python3 transcription of the carrier construction (SplitMix64
// signs, balancing, interleave) written from its definition: for key "tile key" and the all-zero
// codeword, the signs of the first 32 pixels of row 0 (sync cell 0, then data cell 1) and the
// count of each tile value. The strengths are 8/255 and 10/255 rounded to single precision,
// worked out by hand: 0x1.010102p-5 and 0x1.414142p-5.
TEST(WatermarkCarrier, TileValuesCarryTheSchemeStrengths) {
  constexpr float data = 0x1.010102p-5f;
  constexpr float sync = 0x1.414142p-5f;
  const std::vector<float> tile = WatermarkCarrier("tile key").BuildTile(std::vector<std::uint8_t>(248, 0));
  ASSERT_EQ(tile.size(), 65536u);

  const std::string signs = "----------+---------------------";
  for (int x = 0; x < 32; ++x) {
    const float strength = x < 16 ? sync : data;
    EXPECT_EQ(tile[x], signs[x] == '+' ? strength : -strength) << "x " << x;
  }
  // Eight sync cells of 256 pixels split into 1024 per sign, and 248 data cells into 31744 per
  // sign. The four counts add up to 65536.
  const std::map<float, int> expected = {{-sync, 1024}, {-data, 31744}, {data, 31744}, {sync, 1024}};
  std::map<float, int> counts;
  // Exact floats serve as keys, so a value off by one bit would appear as an extra entry.
  for (const float v : tile) ++counts[v];
  EXPECT_EQ(counts, expected);
}

TEST(WatermarkSettings, DefaultCarrierKeyIsAShortAsciiText) {
  const std::string_view key = WatermarkSettings::DefaultCarrierKey();
  EXPECT_FALSE(key.empty());
  EXPECT_LE(key.size(), 64u);
  // The range leaves out spaces and control characters as well as everything beyond ASCII.
  for (const char ch : key) EXPECT_TRUE(ch > 0x20 && ch < 0x7F);
}

TEST(WatermarkCarrier, EveryCarrierIsBalanced) {
  // The keys cover empty, one-character, non-ASCII and longer text, since balance must not depend
  // on the key.
  for (const char* key : {"", "a", "Orvane-WaterMark-Carrier-v1", "另一个密钥", "0123456789abcdef0123456789abcdef"}) {
    const WatermarkCarrier carrier(key);
    ExpectBalanced(carrier.SyncCarrier());
    ASSERT_EQ(carrier.DataCarriers().size(), 248u);
    for (const auto& data : carrier.DataCarriers()) ExpectBalanced(data);
  }
}

TEST(WatermarkCarrier, FixedVectorsPerKey) {
  const WatermarkCarrier empty("");
  EXPECT_EQ(CarrierDigest(empty), "a1138acf18f87d306ae5b96259a83931e2b0a7b6f52679c850be4bb405718bd1");
  // The first cells are listed beside the digest, so a failure shows whether the cell order moved
  // or just the signs.
  const std::vector<int> emptyCells(empty.CellOfBit().begin(), empty.CellOfBit().begin() + 16);
  EXPECT_EQ(emptyCells, (std::vector<int>{131, 249, 169, 72, 206, 7, 153, 32, 99, 47, 16, 136, 230, 29, 184, 205}));

  const WatermarkCarrier named("Orvane-WaterMark-Carrier-v1");
  EXPECT_EQ(CarrierDigest(named), "2dca17e917703289a3959adbb2cdaf9f19984a72e016f677889663bc415ac75a");
  const std::vector<int> namedCells(named.CellOfBit().begin(), named.CellOfBit().begin() + 16);
  EXPECT_EQ(namedCells, (std::vector<int>{124, 28, 166, 44, 172, 226, 56, 24, 244, 17, 1, 83, 151, 207, 67, 33}));

  const WatermarkCarrier other("another key");
  EXPECT_EQ(CarrierDigest(other), "b89521c640e9dcad4b0c5de5e028aca8d4c2ea20c0cf35b646feae8387375667");
  const std::vector<int> sync(other.SyncCarrier().begin(), other.SyncCarrier().begin() + 16);
  EXPECT_EQ(sync, (std::vector<int>{-1, 1, -1, 1, 1, -1, -1, -1, -1, -1, -1, 1, -1, -1, 1, 1}));
}

TEST(WatermarkCarrier, SameKeySameCarriersDifferentKeyDifferentCarriers) {
  const WatermarkCarrier a("key one");
  // Built from a std::string where the first carrier takes a literal, so both ways of passing a
  // key must lead to the same result.
  const WatermarkCarrier b(std::string("key one"));
  const WatermarkCarrier c("key two");
  EXPECT_EQ(a.SyncCarrier(), b.SyncCarrier());
  EXPECT_EQ(a.DataCarriers(), b.DataCarriers());
  EXPECT_EQ(a.CellOfBit(), b.CellOfBit());
  EXPECT_NE(a.SyncCarrier(), c.SyncCarrier());
  EXPECT_NE(a.DataCarriers(), c.DataCarriers());
  EXPECT_NE(a.CellOfBit(), c.CellOfBit());

  const auto codeword = std::vector<std::uint8_t>(248, 1);
  EXPECT_EQ(a.BuildTile(codeword), b.BuildTile(codeword));
  EXPECT_NE(a.BuildTile(codeword), c.BuildTile(codeword));
}

TEST(WatermarkCarrier, MissingKeyEqualsEmptyText) {
  // The cast picks the pointer constructor, as a bare nullptr names no particular type.
  const WatermarkCarrier missing(static_cast<const char*>(nullptr));
  const WatermarkCarrier empty("");
  // Braces are needed: with parentheses this line would declare a function instead of a carrier.
  const WatermarkCarrier emptyView{std::string_view()};
  EXPECT_EQ(missing.SyncCarrier(), empty.SyncCarrier());
  EXPECT_EQ(missing.DataCarriers(), empty.DataCarriers());
  EXPECT_EQ(missing.CellOfBit(), empty.CellOfBit());
  EXPECT_EQ(emptyView.CellOfBit(), empty.CellOfBit());
  EXPECT_EQ(CarrierDigest(missing), CarrierDigest(empty));
}

TEST(WatermarkCarrier, CellOfBitIsAPermutationOfTheNonSyncCells) {
  const WatermarkCarrier carrier(WatermarkSettings::DefaultCarrierKey());
  // The set drops duplicates, so a size of 248 proves the cells distinct. With the range check and
  // the absent sync cells, they must be exactly the 256 - 8 others.
  const std::set<int> cells(carrier.CellOfBit().begin(), carrier.CellOfBit().end());
  EXPECT_EQ(cells.size(), 248u);
  for (const int cell : cells) {
    EXPECT_GE(cell, 0);
    EXPECT_LT(cell, 256);
  }
  for (const int sync : kSyncCells) EXPECT_EQ(cells.count(sync), 0u);
}

TEST(WatermarkCarrier, SyncCells) {
  for (int i = 0; i < 8; ++i) EXPECT_EQ(WatermarkCarrier::GetSyncCell(i), kSyncCells[i]);
  EXPECT_THROW(WatermarkCarrier::GetSyncCell(-1), std::out_of_range);
  EXPECT_THROW(WatermarkCarrier::GetSyncCell(8), std::out_of_range);
}

TEST(WatermarkCarrier, BuildTileRejectsWrongLengths) {
  const WatermarkCarrier carrier("k");
  // Covers both neighbours of 248 and also 256, the number of cells, which is easily confused with
  // the number of bits.
  for (const std::size_t length : {0u, 1u, 247u, 249u, 256u}) {
    const std::vector<std::uint8_t> codeword(length, 0);
    WatermarkTest::ExpectArgumentError([&] { (void)carrier.BuildTile(codeword); }, "codeword", "码字必须是 248 位");
  }
  WatermarkTest::ExpectArgumentError([&] { (void)carrier.BuildTile({}); }, "codeword", "码字必须是 248 位");
}

TEST(WatermarkCarrier, AllZeroCodewordTile) {
  const WatermarkCarrier carrier("tile key");
  const std::vector<float> tile = carrier.BuildTile(std::vector<std::uint8_t>(248, 0));
  ASSERT_EQ(tile.size(), 65536u);
  // Finds pixel k of a cell in the tile. Cell 17 with k = 18 lies in row 16 + 1 = 17 and column 16
  // + 2 = 18, which is entry 4370.
  auto pixel = [&](int cell, int k) { return tile[(16 * (cell / 16) + k / 16) * 256 + 16 * (cell % 16) + k % 16]; };
  for (int i = 0; i < 248; ++i) {
    const int cell = carrier.CellOfBit()[i];
    for (int k = 0; k < 256; ++k) {
      // A zero bit writes the carrier with its signs reversed, hence the minus before the
      // strength.
      const float expected = static_cast<float>(carrier.DataCarriers()[i][k]) * -(8.0f / 255.0f);
      ASSERT_EQ(pixel(cell, k), expected);
      ASSERT_EQ(std::abs(pixel(cell, k)), 8.0f / 255.0f);
    }
  }
  // Sync cells keep the carrier's own signs even for an all-zero codeword, because no bit
  // modulates them.
  for (const int cell : kSyncCells)
    for (int k = 0; k < 256; ++k)
      ASSERT_EQ(pixel(cell, k), static_cast<float>(carrier.SyncCarrier()[k]) * (10.0f / 255.0f));
}

TEST(WatermarkCarrier, AnyNonZeroEntryCountsAsOne) {
  const WatermarkCarrier carrier("k");
  std::vector<std::uint8_t> ones(248, 1);
  std::vector<std::uint8_t> mixed(248);
  // Even entries are 255 and odd ones run from 2 to 200, so none is zero and all must act like 1.
  for (int i = 0; i < 248; ++i) mixed[i] = static_cast<std::uint8_t>(i % 2 == 0 ? 255 : 1 + i % 200);
  EXPECT_EQ(carrier.BuildTile(ones), carrier.BuildTile(mixed));
}

TEST(WatermarkCarrier, TileFixedVectors) {
  std::vector<std::uint8_t> codeword(248);
  // 7i is divisible by 3 exactly when i is, so every third bit is set: 83 ones among 248. The
  // digest thus covers both bit values.
  for (int i = 0; i < 248; ++i) codeword[i] = (i * 7) % 3 == 0 ? 1 : 0;
  EXPECT_EQ(TileDigest(WatermarkCarrier("Orvane-WaterMark-Carrier-v1").BuildTile(codeword)),
            "e85fd7bd696c2ac52e1ccc6e77b52e6c99df3239c888b8bafc423799e796299c");
  EXPECT_EQ(TileDigest(WatermarkCarrier("").BuildTile(std::vector<std::uint8_t>(248, 0))),
            "77552454712c94abffc2c0b68a8e161a9ed30c3f66d30f027720c4af2fdacc5f");
}

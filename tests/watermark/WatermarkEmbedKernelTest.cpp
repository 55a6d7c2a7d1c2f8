#include "watermark/WatermarkEmbedKernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "watermark/InvisibleWatermarkDetector.h"

using namespace Orvane::WaterMark;

namespace {

// A 4×4 tile with values in steps of 1/255 (as the carrier tile is: ±8/255, ±10/255).
std::vector<float> SmallTile() {
  std::vector<float> tile(16);
  for (int i = 0; i < 16; ++i) tile[i] = static_cast<float>((i % 5) - 2) * 4.0f / 255.0f;
  return tile;
}

}  // namespace

// Every pixel's luma moves by the tile value at (x mod size, y mod size) × strength, R, G and B by
// the same amount, alpha untouched; pixels near black or white clamp.
TEST(WatermarkEmbedKernel, ShiftsLumaByTileTimesStrengthAndClamps) {
  const int w = 9, h = 6, side = 4;
  const auto tile = SmallTile();
  std::vector<std::uint8_t> src(w * h * 4);
  for (int i = 0; i < w * h; ++i) {
    src[4 * i] = static_cast<std::uint8_t>(i % 3 == 0 ? 2 : 100 + i);
    src[4 * i + 1] = static_cast<std::uint8_t>(i % 3 == 1 ? 253 : 90);
    src[4 * i + 2] = static_cast<std::uint8_t>(50 + i);
    src[4 * i + 3] = static_cast<std::uint8_t>(i * 4);
  }
  for (const float strength : {1.0f, 0.5f, 2.0f, 0.0f}) {
    std::vector<std::uint8_t> dst(src.size());
    ASSERT_TRUE(WatermarkEmbedKernel::EmbedRgba8(src, dst, w, h, tile, side, strength));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int i = y * w + x;
        // The texel holds k·4/255 with k = index mod 5 − 2; at these strengths that is exactly
        // 4·k·strength levels, no rounding involved.
        const int k = ((y % side) * side + x % side) % 5 - 2;
        const int shift = static_cast<int>(static_cast<float>(4 * k) * strength);
        for (int c = 0; c < 3; ++c)
          EXPECT_EQ(dst[4 * i + c], std::clamp(src[4 * i + c] + shift, 0, 255)) << x << "," << y << " c" << c;
        EXPECT_EQ(dst[4 * i + 3], src[4 * i + 3]);
      }
  }
  // In place gives the same.
  std::vector<std::uint8_t> expected(src.size()), inPlace = src;
  WatermarkEmbedKernel::EmbedRgba8(src, expected, w, h, tile, side, 1.0f);
  WatermarkEmbedKernel::EmbedRgba8(inPlace, inPlace, w, h, tile, side, 1.0f);
  EXPECT_EQ(inPlace, expected);
}

TEST(WatermarkEmbedKernel, LumaShiftMatchesWhatTheDetectorReads) {
  // Mid-grey frame, 300 wide so rows span more than one tile period, 1 pixel high.
  const int w = 300, h = 1, side = 256;
  std::vector<float> tile(side * side);
  for (int i = 0; i < side * side; ++i) tile[i] = (i % 2 ? 8.0f : -10.0f) / 255.0f;
  std::vector<std::uint8_t> src(w * h * 4, 128), dst(src.size());
  ASSERT_TRUE(WatermarkEmbedKernel::EmbedRgba8(src, dst, w, h, tile, side, 1.0f));
  const auto before = InvisibleWatermarkDetector::LumaFromRgba32(src);
  const auto after = InvisibleWatermarkDetector::LumaFromRgba32(dst);
  for (int x = 0; x < w; ++x) EXPECT_NEAR(after[x] - before[x], tile[x % side], 1e-5f) << x;
}

TEST(WatermarkEmbedKernel, FloatFramesShiftAndClampToTheUnitRange) {
  const std::vector<float> tile = {0.1f, -0.1f, 0.0f, 0.05f};
  const std::vector<float> src = {0.95f, 0.5f, 0.05f, 0.3f, 0.5f, 0.05f, 0.5f, 0.7f};
  std::vector<float> dst(src.size());
  ASSERT_TRUE(WatermarkEmbedKernel::EmbedRgbaFloat(src, dst, 2, 1, tile, 2, 1.0f));
  EXPECT_EQ(dst, (std::vector<float>{1.0f, 0.6f, 0.15f, 0.3f, 0.4f, 0.0f, 0.4f, 0.7f}));
}

TEST(WatermarkEmbedKernel, RefusesBuffersTooSmallAndBadTiles) {
  const auto tile = SmallTile();
  std::vector<std::uint8_t> src(3 * 3 * 4, 7), dst(3 * 3 * 4 - 1, 9);
  EXPECT_FALSE(WatermarkEmbedKernel::EmbedRgba8(src, dst, 3, 3, tile, 4, 1.0f));
  EXPECT_EQ(dst, std::vector<std::uint8_t>(3 * 3 * 4 - 1, 9));
  std::vector<std::uint8_t> ok(3 * 3 * 4);
  EXPECT_FALSE(WatermarkEmbedKernel::EmbedRgba8(src, ok, 3, 3, tile, 3, 1.0f));  // 16 values are not 3×3
  EXPECT_FALSE(WatermarkEmbedKernel::EmbedRgba8(src, ok, 0, 3, tile, 4, 1.0f));
  EXPECT_TRUE(WatermarkEmbedKernel::EmbedRgba8(src, ok, 1, 1, tile, 4, 1.0f));
}

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/PixelFill.h"

using engine::Color32;

// Every length fills exactly its pixels: the hand-written start, the doubling copies and the
// block copies meet without a gap or a write past the end.
TEST(PixelFillTest, FillsExactlyTheRunAtEveryLength) {
  const Color32 value(10, 20, 30, 255), guard(1, 2, 3, 4);
  for (const std::size_t count : {0u, 1u, 15u, 16u, 17u, 33u, 2047u, 2048u, 2049u, 4097u, 10000u}) {
    std::vector<Color32> pixels(count + 2, guard);
    engine::FillPixels(pixels.data() + 1, count, value);
    EXPECT_EQ(pixels.front(), guard) << count;
    EXPECT_EQ(pixels.back(), guard) << count;
    for (std::size_t i = 1; i <= count; ++i) ASSERT_EQ(pixels[i], value) << count << " at " << i;
  }
}

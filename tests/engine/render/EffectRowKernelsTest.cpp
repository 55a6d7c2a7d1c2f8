// The effect shaders' AVX2 row kernels give the plain kernels' pixels bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/EffectRowKernels.h"

using namespace engine::effect_kernels;

namespace {

// Raw 32-bit draws, so all four channels, alpha included, take arbitrary values.
std::vector<std::uint32_t> RandomPixels(std::mt19937& rng, int n) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(n));
  for (auto& p : px) p = rng();
  return px;
}

}  // namespace

TEST(EffectRowKernels, VectorBlinkRowsMatchThePlainOnes) {
  // A null result means the processor cannot run the vector kernels, and the test is skipped.
  const Kernels* vector = VectorKernels();
  if (!vector) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> term(-0.5f, 2.0f);
  // An AVX2 register holds eight 32-bit values: 1 and 7 do not fill one, 9 and 31 leave a
  // remainder, and 8, 64 and 1080 divide evenly.
  for (int width : {1, 7, 8, 9, 31, 64, 1080}) {
    const auto in = RandomPixels(rng, width);
    std::vector<float> columns(static_cast<std::size_t>(width));
    for (auto& c : columns) c = term(rng);
    // Soft edges of several widths (one so thin that most weights saturate), and a hard edge.
    for (float inverse : {1.0f / 0.6f, 3.0f, 1000.0f, 0.0f}) {
      for (float open : {-0.2f, 0.3f, 0.9f, 1.7f}) {
        std::vector<std::uint32_t> plain(in.size()), fast(in.size());
        // A zero inverse marks the hard edge, which is also passed as a flag.
        const bool step = inverse == 0;
        ScalarKernels().blinkRow({in.data(), plain.data(), columns.data(), width, open, inverse, step});
        vector->blinkRow({in.data(), fast.data(), columns.data(), width, open, inverse, step});
        ASSERT_EQ(fast, plain) << "width " << width << " inverse " << inverse << " open " << open;
      }
    }
  }
}

TEST(EffectRowKernels, VectorGlitchRowsMatchThePlainOnes) {
  const Kernels* vector = VectorKernels();
  if (!vector) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(11);
  constexpr int width = 203;
  const auto in = RandomPixels(rng, width);
  struct Case {
    int shift, split;
  };
  for (Case c : {Case{0, 0}, Case{0, 3}, Case{17, 2}, Case{-40, 5}, Case{60, 0}}) {
    // Only the pixels whose three shifted reads all stay inside the row. Shift -40 with split 5
    // gives 0 to 158: red reads 45 to the right, so pixel 157 reads 202, the last one. Shift 17
    // with split 2 starts at 19, where blue reads pixel 0.
    const int begin = std::max(0, c.shift + c.split), end = std::min(width, width + c.shift - c.split);
    // Both rows start at zero, so a write outside the range by one kernel alone shows up as a
    // difference.
    std::vector<std::uint32_t> plain(in.size(), 0), fast(in.size(), 0);
    const GlitchRow row{in.data(), nullptr, begin, end, c.split - c.shift, -c.shift, -c.shift - c.split};
    GlitchRow a = row, b = row;
    a.out = plain.data();
    b.out = fast.data();
    ScalarKernels().glitchRow(a);
    vector->glitchRow(b);
    ASSERT_EQ(fast, plain) << "shift " << c.shift << " split " << c.split;
  }
}

// The vector row kernels must give exactly the plain kernels' pixels, edges and tails included.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/raster/SpanKernels.h"

using namespace engine;
using namespace engine::raster_detail;

namespace {

struct Fixture {
  std::mt19937 rng{20261230};
  std::uint32_t Word() { return static_cast<std::uint32_t>(rng()); }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  // Tints and alphas cluster at the ends, where the plain code takes shortcuts.
  std::uint32_t Tint() {
    switch (Int(0, 3)) {
      case 0:
        return 0xFFFFFFFFu;
      case 1:
        return Word() | 0xFF000000u;
      case 2:
        return Word() & 0x00FFFFFFu;
      default:
        return Word();
    }
  }
  std::vector<Color32> Texels(int count) {
    std::vector<Color32> texels(static_cast<std::size_t>(count));
    for (auto& t : texels) {
      const std::uint32_t w = Word();
      const std::uint8_t alphas[] = {0, 255, static_cast<std::uint8_t>(w >> 24)};
      t = {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w >> 16),
           alphas[Int(0, 2)]};
    }
    return texels;
  }
  std::vector<Packed> Target(int count) {
    std::vector<Packed> out(static_cast<std::size_t>(count));
    for (auto& p : out) p = Word();
    return out;
  }
};

const SpanKernels* Vector() { return VectorSpanKernels(); }

}  // namespace

TEST(SpanKernels, TexturedRowsMatchThePlainKernelInsideAtEdgesAndWrapped) {
  if (!Vector()) GTEST_SKIP() << "no vector kernels on this processor";
  Fixture f;
  const std::pair<int, int> sizes[] = {{1, 1}, {2, 2}, {3, 7}, {64, 64}, {17, 5}};
  const TextureWrapMode wraps[] = {TextureWrapMode::Clamp, TextureWrapMode::Repeat, TextureWrapMode::Mirror};
  for (auto [w, h] : sizes)
    for (TextureWrapMode wrap : wraps)
      for (int trial = 0; trial < 60; ++trial) {
        auto texels = f.Texels(w * h);
        // Wholly opaque and wholly clear textures, where eight pixels at once skip the blend.
        if (trial % 5 == 1 || trial % 5 == 2)
          for (auto& t : texels) t.a = trial % 5 == 1 ? 255 : 0;
        TexelView view{texels.data(), nullptr, w, h, wrap, FilterMode::Bilinear};
        const int count = f.Int(0, 53);
        // Starts and steps that stay inside, cross the edges or run far outside.
        const std::int32_t span = (w + 2) << 16;
        TexturedRow row{&view,
                        f.Int(-span, span),
                        f.Int(-(h + 2) << 16, (h + 2) << 16),
                        f.Int(-1 << 17, 1 << 17),
                        f.Int(-1 << 15, 1 << 15),
                        f.Tint(),
                        nullptr,
                        count};
        if (trial % 3 == 0) row.dv = 0;
        auto plain = f.Target(count);
        auto wide = plain;
        row.out = plain.data();
        ScalarSpanKernels().texturedRow(row);
        row.out = wide.data();
        Vector()->texturedRow(row);
        ASSERT_EQ(plain, wide) << w << "x" << h << " trial " << trial << " count " << count;
      }
}

// Whole sprite rows drawn level at several magnifications: the columns inside the texture are
// filtered in blocks while the one or two past its edges wrap, and rows longer than one cache
// fill cross chunk boundaries. Rows start at the sprite's edge or part-way in (clipped), run
// forwards or backwards, over textures opaque, clear, of two alphas in runs, or random.
TEST(SpanKernels, LevelRowsOfWholeSpritesMatchThePlainKernel) {
  if (!Vector()) GTEST_SKIP() << "no vector kernels on this processor";
  Fixture f;
  constexpr int kSize = 64;
  const int magnifications[] = {1, 2, 3, 8, 17, 40};
  for (int texture = 0; texture < 4; ++texture) {
    auto texels = f.Texels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        std::uint8_t& a = texels[static_cast<std::size_t>(y * kSize + x)].a;
        if (texture == 0) a = 255;
        if (texture == 1) a = 0;
        if (texture == 2) a = (x + y) % 16 < 12 ? 255 : 128;
      }
    for (TextureWrapMode wrap : {TextureWrapMode::Clamp, TextureWrapMode::Repeat})
      for (int m : magnifications)
        for (int trial = 0; trial < 12; ++trial) {
          TexelView view{texels.data(), nullptr, kSize, kSize, wrap, FilterMode::Bilinear};
          const int width = kSize * m + f.Int(-3, 3);  // the sprite's width in pixels
          const std::int32_t du = static_cast<std::int32_t>((std::int64_t{kSize} << 16) / width);
          const int skip = trial % 3 == 0 ? f.Int(0, width / 2) : 0;  // clipped on the left
          TexturedRow row{&view,
                          -(1 << 15) + du / 2 + du * skip,
                          f.Int(-(1 << 15), kSize << 16),
                          du,
                          0,
                          trial % 2 ? f.Tint() : 0xFFFFFFFFu,
                          nullptr,
                          width - skip - f.Int(0, 2)};
          if (trial % 4 == 3) {  // mirrored: from the right edge leftwards
            row.fu = (kSize << 16) - (1 << 15) - du / 2 - du * skip;
            row.du = -du;
          }
          auto plain = f.Target(row.count);
          auto wide = plain;
          row.out = plain.data();
          ScalarSpanKernels().texturedRow(row);
          row.out = wide.data();
          Vector()->texturedRow(row);
          ASSERT_EQ(plain, wide) << "texture " << texture << " magnified " << m << " trial " << trial;
        }
  }
}

// Long level rows that one cache fill serves whole when magnified: tiled textures crossing their
// edges many times in every wrap mode, starts far outside, steps from a sliver of a texel to one
// texel either way.
TEST(SpanKernels, LongLevelRowsAcrossManyTilesMatchThePlainKernel) {
  if (!Vector()) GTEST_SKIP() << "no vector kernels on this processor";
  Fixture f;
  const std::int32_t steps[] = {1, 97, 1 << 12, 3855, 1 << 15, 65535, 1 << 16};
  for (TextureWrapMode wrap : {TextureWrapMode::Clamp, TextureWrapMode::Repeat, TextureWrapMode::Mirror})
    for (std::int32_t step : steps)
      for (int trial = 0; trial < 8; ++trial) {
        const int w = f.Int(1, 20), h = f.Int(1, 5);
        auto texels = f.Texels(w * h);
        TexelView view{texels.data(), nullptr, w, h, wrap, FilterMode::Bilinear};
        TexturedRow row{&view,
                        f.Int(-40 << 16, 40 << 16),
                        f.Int(-(h + 2) << 16, (h + 2) << 16),
                        trial % 2 ? -step : step,
                        0,
                        f.Tint(),
                        nullptr,
                        f.Int(200, 3000)};
        auto plain = f.Target(row.count);
        auto wide = plain;
        row.out = plain.data();
        ScalarSpanKernels().texturedRow(row);
        row.out = wide.data();
        Vector()->texturedRow(row);
        ASSERT_EQ(plain, wide) << w << "x" << h << " step " << row.du << " count " << row.count;
      }
}

TEST(SpanKernels, TexelAndSolidRowsMatchThePlainKernel) {
  if (!Vector()) GTEST_SKIP() << "no vector kernels on this processor";
  Fixture f;
  for (int trial = 0; trial < 400; ++trial) {
    const int count = f.Int(0, 70);
    auto src = f.Texels(count);
    const std::uint32_t tint = f.Tint();
    auto plain = f.Target(count);
    auto wide = plain;
    ScalarSpanKernels().texelRow({src.data(), tint, plain.data(), count});
    Vector()->texelRow({src.data(), tint, wide.data(), count});
    ASSERT_EQ(plain, wide) << "texel row, trial " << trial;

    const std::uint32_t alpha = static_cast<std::uint32_t>(trial < 256 ? trial : f.Int(0, 255));
    const std::uint32_t colour = f.Word();
    ScalarSpanKernels().solidRow({colour, alpha, plain.data(), count});
    Vector()->solidRow({colour, alpha, wide.data(), count});
    ASSERT_EQ(plain, wide) << "solid row, alpha " << alpha;
  }
}

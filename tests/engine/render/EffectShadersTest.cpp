// The eye-blink and glitch full-screen passes against hand-computed pixels on small frames.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/render/EyeBlinkShader.h"
#include "engine/render/GlitchShader.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

// Builds the source frames and blink materials for the tests below. Frames are addressed row by
// row, as y * w + x.
class EffectShadersTest : public testing_support::PlayerFixture {
 protected:
  // A frame whose pixel (x, y) is (10 + x, 100 + y, 200 - x, 255 - y), unique per pixel.
  static std::unique_ptr<RenderTexture> Numbered(int w, int h,
                                                 RenderTextureFormat format = RenderTextureFormat::Default) {
    // The channels fit a byte without wrapping while x stays within 200 and y within 155, which
    // holds for the sizes used here.
    auto rt = std::make_unique<RenderTexture>(w, h, 0, format);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Color32 c(static_cast<std::uint8_t>(10 + x), static_cast<std::uint8_t>(100 + y),
                        static_cast<std::uint8_t>(200 - x), static_cast<std::uint8_t>(255 - y));
        // The format decides which buffer holds the pixels, so the colour is written as floats or
        // as bytes to match.
        if (rt->isFloat()) {
          rt->colorBufferFloat()[static_cast<std::size_t>(y) * w + x] = Color(c);
        } else {
          rt->colorBuffer32()[static_cast<std::size_t>(y) * w + x] = c;
        }
      }
    return rt;
  }
  // Writes the 8-bit buffer, which is the one the default format uses.
  static std::unique_ptr<RenderTexture> Filled(int w, int h, Color32 c) {
    auto rt = std::make_unique<RenderTexture>(w, h);
    for (auto& px : rt->colorBuffer32()) px = c;
    return rt;
  }
  // Copies the pixels out so that two textures can be compared as values, whatever happens to the
  // textures later.
  static std::vector<Color32> Pixels(const Texture& t) { return {t.pixels32().begin(), t.pixels32().end()}; }
  static Material Blink(float pointY, float waveScale, float lineWidth) {
    Material m(Shader::Find(EyeBlinkShader::ShaderName));
    m.SetFloat("_pointY", pointY);
    m.SetFloat("_waveScale", waveScale);
    m.SetFloat("_lineWidth", lineWidth);
    return m;
  }
};

}  // namespace

TEST_F(EffectShadersTest, BothShadersAreRegisteredByNameWithTheirProperties) {
  auto blink = Shader::Find("Effects/EyeBlink");
  ASSERT_NE(blink, nullptr);
  for (const char* p : {"_lineWidth", "_waveScale", "_pointY"}) EXPECT_TRUE(blink->HasProperty(p)) << p;
  auto glitch = Shader::Find("Effects/Glitch");
  ASSERT_NE(glitch, nullptr);
  EXPECT_TRUE(glitch->HasProperty("_Intensity"));
  // The material is given no value here, so this reads the shader's own default.
  EXPECT_EQ(Material(glitch).GetFloat("_Intensity"), 0.0f) << "a new glitch material shows nothing";
}

TEST_F(EffectShadersTest, BlinkLidsAtAGivenPointY) {
  // 4 x 4 of (200, 120, 40, 255). Rows' distances from the centre line: 0.75, 0.25, 0.25, 0.75;
  // columns' u: -0.375, -0.125, 0.125, 0.375, so waveScale 2 takes 0.28125 and 0.03125 off.
  auto src = Filled(4, 4, {200, 120, 40, 255});
  RenderTexture dst(4, 4);
  // The last case puts a flat hard edge just past the middle rows: 0.26 - 0.25 leaves 0.01, and
  // with no soft edge that is enough to open them fully.
  struct Case {
    float pointY, waveScale, lineWidth;
    std::uint8_t inner, outer;  // red of the middle rows' inner and outer columns
  };
  // Flat lids, 0.5 open with a 0.5 soft edge: keep (0.5 - 0.25) / 0.5 = 0.5 -> weight 128,
  // 200 * 128 / 255 = 100.4. Curved: inner keep 0.21875 / 0.5 = 0.4375 -> weight 112 (111.56
  // rounded), 200 * 112 / 255 = 87.8; outer 0.25 - 0.28125 < 0: shut. A zero width is a hard
  // edge: open where the lid is past the row.
  for (Case c : {Case{0.5f, 0, 0.5f, 100, 100}, Case{0.5f, 2, 0.5f, 88, 0}, Case{0.5f, 2, 0, 200, 0},
                 Case{0.26f, 0, 0, 200, 200}}) {
    Graphics::Blit(*src, dst, Blink(c.pointY, c.waveScale, c.lineWidth));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        const Color32 px = dst.pixels32()[static_cast<std::size_t>(y) * 4 + x];
        const bool middle = y == 1 || y == 2, inner = x == 1 || x == 2;
        // The outer rows lie 0.75 from the centre line, farther than the widest opening used here,
        // 0.5, so they are black in each case.
        const std::uint8_t r = middle ? (inner ? c.inner : c.outer) : 0;
        EXPECT_EQ(px.r, r) << "pointY " << c.pointY << " wave " << c.waveScale << " at " << x << "," << y;
        EXPECT_EQ(px.a, 255) << "alpha is kept";
        // Green and blue scale by the same weight.
        const float k = r / 200.0f;
        // The factor comes from a red value that is already rounded, so the other channels may
        // differ from it by a rounding step.
        EXPECT_NEAR(px.g, 120 * k, 1.0);
        EXPECT_NEAR(px.b, 40 * k, 1.0);
      }
  }
}

TEST_F(EffectShadersTest, BlinkShutAndWideOpen) {
  auto src = Numbered(7, 5);
  RenderTexture dst(7, 5);
  // At 0 the lids meet on the centre line and the curve only closes them further, so all colour
  // goes and alpha stays.
  Graphics::Blit(*src, dst, Blink(0, 1.65f, 0.6f));
  for (std::size_t i = 0; i < dst.pixels32().size(); ++i) {
    EXPECT_EQ(dst.pixels32()[i], Color32(0, 0, 0, src->pixels32()[i].a)) << i;
  }
  // Even the corner is clear: its row distance is 0.8 and the curve takes 1.65 * 0.4286 squared,
  // about 0.30, so 3 - 0.30 - 0.8 = 1.9, well past the 0.6 edge.
  Graphics::Blit(*src, dst, Blink(3, 1.65f, 0.6f));
  EXPECT_EQ(Pixels(dst), Pixels(*src));
  // Non-finite values copy the frame.
  Graphics::Blit(*src, dst, Blink(std::numeric_limits<float>::quiet_NaN(), 1.65f, 0.6f));
  EXPECT_EQ(Pixels(dst), Pixels(*src));
  Graphics::Blit(*src, dst, Blink(0.5f, std::numeric_limits<float>::infinity(), 0.6f));
  EXPECT_EQ(Pixels(dst), Pixels(*src));
}

TEST_F(EffectShadersTest, BlinkEightBitFramesAgreeWithKeepPixelForPixel) {
  // Whole rows under a lid or wholly open take shortcuts; every pixel still matches Keep.
  constexpr int w = 37, h = 23;
  auto src = Numbered(w, h);
  RenderTexture dst(w, h);
  // Divides a product by 255 with rounding, using only shifts. For 200 and 128, t is 25728, t >> 8
  // is 100, and 25828 >> 8 gives 100, the rounded value of 100.4.
  auto mul255 = [](int c, int m) {
    const int t = c * m + 128;
    return (t + (t >> 8)) >> 8;
  };
  // The openings run from fully shut, below 0, to past the frame's edge; a zero width gives hard
  // edges, and a zero wave gives flat lids where a whole row shares one weight.
  for (float pointY : {-0.1f, 0.3f, 0.6f, 1.0f, 1.5f})
    for (float lineWidth : {0.6f, 0.05f, 0.0f})
      for (float waveScale : {1.65f, 0.0f}) {
        Graphics::Blit(*src, dst, Blink(pointY, waveScale, lineWidth));
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            // Both are taken at the pixel's centre: u runs across the frame with 0 in the middle,
            // and v is 0 on the centre line and nears 1 at the top and bottom. Row 11 of 23 gives
            // v = 0, row 0 about 0.957.
            const float u = (x + 0.5f) / w - 0.5f, v = std::fabs((y + 0.5f) / h - 0.5f) * 2;
            // The weight is rounded to a byte before it is applied, so a keep of 0.5 becomes 128.
            // Scaling the channels by the unrounded keep could differ by one and fail the exact
            // comparison.
            const int m = static_cast<int>(EyeBlinkShader::Keep(u, v, pointY, waveScale, lineWidth) * 255.0f + 0.5f);
            const Color32 in = src->pixels32()[static_cast<std::size_t>(y) * w + x];
            const Color32 expected(static_cast<std::uint8_t>(mul255(in.r, m)),
                                   static_cast<std::uint8_t>(mul255(in.g, m)),
                                   static_cast<std::uint8_t>(mul255(in.b, m)), in.a);
            ASSERT_EQ(dst.pixels32()[static_cast<std::size_t>(y) * w + x], expected)
                << x << "," << y << " pointY " << pointY << " width " << lineWidth << " wave " << waveScale;
          }
      }
}

TEST_F(EffectShadersTest, BlinkFloatTargetsAgreeWithKeep) {
  auto src = Numbered(9, 6, RenderTextureFormat::ARGBFloat);
  RenderTexture dst(9, 6, 0, RenderTextureFormat::ARGBFloat);
  Graphics::Blit(*src, dst, Blink(0.7f, 1.65f, 0.4f));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x) {
      const float u = (x + 0.5f) / 9 - 0.5f, v = std::fabs((y + 0.5f) / 6 - 0.5f) * 2;
      // Float targets take the keep factor directly, without the byte weight of the 8-bit path.
      const float keep = EyeBlinkShader::Keep(u, v, 0.7f, 1.65f, 0.4f);
      const Color in = src->pixelsFloat()[static_cast<std::size_t>(y) * 9 + x];
      const Color out = dst.pixelsFloat()[static_cast<std::size_t>(y) * 9 + x];
      // Colour allows a few units in the last place for the product; alpha is not scaled and so
      // must be identical.
      EXPECT_FLOAT_EQ(out.r, in.r * keep);
      EXPECT_FLOAT_EQ(out.b, in.b * keep);
      EXPECT_EQ(out.a, in.a);
    }
}

TEST_F(EffectShadersTest, GlitchOfZeroIsACopy) {
  auto src = Numbered(16, 8);
  RenderTexture dst(16, 8);
  Material material(Shader::Find(GlitchShader::ShaderName));
  // Negative and NaN intensities have to behave as zero; a NaN carried into the shift arithmetic
  // would have no usable integer value.
  for (float intensity : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    material.SetFloat("_Intensity", intensity);
    Graphics::Blit(*src, dst, material);
    EXPECT_EQ(Pixels(dst), Pixels(*src)) << intensity;
  }
}

TEST_F(EffectShadersTest, GlitchShiftsBandsAndSplitsChannels) {
  constexpr int w = 64, h = 48;
  auto src = Numbered(w, h);
  RenderTexture dst(w, h);
  Material material(Shader::Find(GlitchShader::ShaderName));
  material.SetFloat("_Intensity", 4);  // past 1: as 1
  // Moves the frame count on before the seed is read. The seed is the frame count itself, so no
  // frame may pass between reading it and the Blit whose pixels are predicted from it.
  Frames(3);
  const std::uint64_t seed = GlitchShader::FrameSeed();
  EXPECT_EQ(seed, static_cast<std::uint64_t>(Time::frameCount()));
  Graphics::Blit(*src, dst, material);
  // The expected values use intensity 1, the limit to which the material's 4 is held.
  const int split = GlitchShader::ChannelSplit(1, w);
  EXPECT_EQ(split, 1);  // round(0.02 * 64)
  EXPECT_EQ(GlitchShader::BandHeight(h), 2);
  // Reads the source with x held inside the row, so a shifted read past either side repeats the
  // edge pixel.
  auto at = [&](int x, int y) { return src->pixels32()[static_cast<std::size_t>(y) * w + std::clamp(x, 0, w - 1)]; };
  int displaced = 0;
  for (int y = 0; y < h; ++y) {
    // Bands are two rows high, so rows 0 and 1 share band 0, and the 48 rows make 24 bands.
    const int shift = GlitchShader::BandShift(seed, y / 2, 1, w);
    // Counts rows rather than bands, which is why the upper limit below is h.
    displaced += shift != 0;
    // 0.2 * 64 is 12.8, which rounds to 13.
    EXPECT_LE(std::abs(shift), 13) << "at most 0.2 of the width";
    for (int x = 0; x < w; ++x) {
      const Color32 out = dst.pixels32()[static_cast<std::size_t>(y) * w + x];
      // A positive shift moves the picture right. With shift 5 and split 1, pixel 20 takes red
      // from 16, green from 15 and blue from 14; alpha follows green.
      EXPECT_EQ(out.r, at(x - shift + split, y).r) << x << "," << y;
      EXPECT_EQ(out.g, at(x - shift, y).g) << x << "," << y;
      EXPECT_EQ(out.b, at(x - shift - split, y).b) << x << "," << y;
      EXPECT_EQ(out.a, at(x - shift, y).a) << x << "," << y;
    }
  }
  EXPECT_GT(displaced, 0) << "at full intensity about half the bands move";
  // At least one band has to stay in place.
  EXPECT_LT(displaced, h);

  // The same frame gives the same picture; the next frame another.
  RenderTexture again(w, h);
  Graphics::Blit(*src, again, material);
  EXPECT_EQ(Pixels(again), Pixels(dst));
  // One more frame changes the seed, and with it the bands that move.
  Frames(1);
  Graphics::Blit(*src, again, material);
  EXPECT_NE(Pixels(again), Pixels(dst));
}

TEST_F(EffectShadersTest, GlitchOnFloatTargetsAndResampledSources) {
  auto src = Numbered(16, 8, RenderTextureFormat::ARGBFloat);
  RenderTexture dst(16, 8, 0, RenderTextureFormat::ARGBFloat);
  Material material(Shader::Find(GlitchShader::ShaderName));
  material.SetFloat("_Intensity", 1);
  Graphics::Blit(*src, dst, material);
  const int split = GlitchShader::ChannelSplit(1, 16);
  // Only the top row is checked, so the band index is 0.
  const int shift = GlitchShader::BandShift(GlitchShader::FrameSeed(), 0, 1, 16);
  // Index 5 is x = 5 in row 0; the expected reads are held to 0 through 15.
  const Color out = dst.pixelsFloat()[5];
  EXPECT_EQ(out.g, src->pixelsFloat()[std::clamp(5 - shift, 0, 15)].g);
  EXPECT_EQ(out.r, src->pixelsFloat()[std::clamp(5 - shift + split, 0, 15)].r);
  // A source of another size is resampled first; every pixel is written.
  auto small = Numbered(4, 2);
  RenderTexture big(32, 16);
  // The source's red is at most 13, so a pixel that is still magenta after the pass was never
  // written.
  big.Clear(Color(1, 0, 1, 1));
  Graphics::Blit(*small, big, material);
  for (const Color32& px : big.pixels32()) EXPECT_NE(px, Color32(255, 0, 255, 255));
}

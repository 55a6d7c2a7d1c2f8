// Small pixel fixtures that catch wrong blending, UV flips and cover rules.
#include <gtest/gtest.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/raster/Rasterizer.h"

using namespace engine;

namespace {

UIVertex V(float x, float y, Color32 c, float u = 0, float v = 0) {
  UIVertex out;
  out.position = {x, y, 0};
  out.color = c;
  out.uv0 = {u, v};
  return out;
}

Color32 At(RenderTexture& rt, int x, int y) { return rt.pixels32()[static_cast<std::size_t>(y) * rt.width() + x]; }

// A quad from (x0, y0) to (x1, y1) in the order bottom-left, top-left, top-right, bottom-right.
std::vector<UIVertex> Quad(float x0, float y0, float x1, float y1, Color32 c) {
  return {V(x0, y0, c, 0, 0), V(x0, y1, c, 0, 1), V(x1, y1, c, 1, 1), V(x1, y0, c, 1, 0)};
}

}  // namespace

TEST(RasterPixel, SolidQuadCoversExactlyItsPixelCentres) {
  RenderTexture rt(8, 8);
  Rasterizer r(rt);
  r.Clear(Color::black());
  r.DrawQuads(Quad(2, 2, 6, 5, {255, 0, 0, 255}), {});
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      bool inside = x >= 2 && x < 6 && y >= 2 && y < 5;
      EXPECT_EQ(At(rt, x, y), inside ? Color32(255, 0, 0, 255) : Color32(0, 0, 0, 255)) << x << "," << y;
    }
}

TEST(RasterPixel, TexturedQuadKeepsTextureOrientation) {
  // 2x2 texture, bottom row first: red, green / blue, white.
  auto tex = std::make_shared<Texture2D>(2, 2);
  tex->SetFilterMode(FilterMode::Point);
  tex->SetPixels32(std::vector<Color32>{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
  tex->Apply();
  RenderTexture rt(4, 4);
  Rasterizer r(rt);
  r.Clear(Color::black());
  DrawState st;
  st.texture = tex.get();
  r.DrawQuads(Quad(0, 0, 4, 4, {255, 255, 255, 255}), st);
  EXPECT_EQ(At(rt, 0, 0), Color32(255, 0, 0, 255));      // bottom-left
  EXPECT_EQ(At(rt, 3, 0), Color32(0, 255, 0, 255));      // bottom-right
  EXPECT_EQ(At(rt, 0, 3), Color32(0, 0, 255, 255));      // top-left
  EXPECT_EQ(At(rt, 3, 3), Color32(255, 255, 255, 255));  // top-right
}

TEST(RasterPixel, VertexColourTintsTexture) {
  RenderTexture rt(2, 2);
  Rasterizer r(rt);
  r.Clear(Color::black());
  DrawState st;
  st.texture = Texture2D::whiteTexture().get();
  r.DrawQuads(Quad(0, 0, 2, 2, {0, 255, 0, 255}), st);
  EXPECT_EQ(At(rt, 1, 1), Color32(0, 255, 0, 255));
}

TEST(RasterPixel, StraightAlphaBlendsOverDestination) {
  RenderTexture rt(2, 2);
  Rasterizer r(rt);
  r.Clear({0, 0, 1, 1});
  r.DrawQuads(Quad(0, 0, 2, 2, {255, 0, 0, 128}), {});
  Color32 c = At(rt, 0, 0);
  // rgb = src * a + dst * (1 - a); alpha = a + dst.a * (1 - a)
  EXPECT_NEAR(c.r, 128, 1);
  EXPECT_EQ(c.g, 0);
  EXPECT_NEAR(c.b, 127, 1);
  EXPECT_EQ(c.a, 255);
  // Order matters: a second, opaque green quad replaces the blend.
  r.DrawQuads(Quad(0, 0, 1, 2, {0, 255, 0, 255}), {});
  EXPECT_EQ(At(rt, 0, 0), Color32(0, 255, 0, 255));
  EXPECT_NEAR(At(rt, 1, 0).r, 128, 1);
}

TEST(RasterPixel, ClipRectKeepsPixelsWhoseCentreIsInside) {
  RenderTexture rt(8, 8);
  Rasterizer r(rt);
  r.Clear(Color::black());
  DrawState st;
  st.clipEnabled = true;
  st.clipRect = {0, 0, 3, 8};
  r.DrawQuads(Quad(0, 0, 8, 8, {255, 255, 255, 255}), st);
  EXPECT_EQ(At(rt, 2, 4).r, 255);
  EXPECT_EQ(At(rt, 3, 4).r, 0);
}

// Solid and textured spans take fixed-point shortcuts when nothing else (stencil, channel masks)
// is in play; with a stencil operation the same draw takes the general float path. Both must
// agree to within one step, for opaque, translucent, tinted, bilinear and point-sampled draws.
TEST(RasterPixel, FastPathsAgreeWithTheGeneralPath) {
  auto tex = std::make_shared<Texture2D>(5, 3);
  std::vector<Color32> texels(15);
  for (int i = 0; i < 15; ++i)
    texels[i] = {static_cast<std::uint8_t>(i * 17), static_cast<std::uint8_t>(255 - i * 13),
                 static_cast<std::uint8_t>(i * 31 % 256), static_cast<std::uint8_t>(i % 4 == 0 ? 0 : 60 + i * 12)};
  tex->SetPixels32(texels);
  tex->Apply();
  struct Case {
    const char* name;
    bool textured;
    FilterMode filter;
    Color32 colour;
    bool aligned = false;  // texels one to one on pixel centres
  };
  const Case cases[] = {
      {"solid opaque", false, FilterMode::Bilinear, {200, 100, 50, 255}},
      {"solid translucent", false, FilterMode::Bilinear, {200, 100, 50, 77}},
      {"bilinear white", true, FilterMode::Bilinear, {255, 255, 255, 255}},
      {"bilinear tinted", true, FilterMode::Bilinear, {90, 200, 255, 180}},
      {"point tinted", true, FilterMode::Point, {255, 128, 0, 255}},
      {"bilinear aligned", true, FilterMode::Bilinear, {255, 255, 255, 255}, true},
      {"bilinear aligned tinted", true, FilterMode::Bilinear, {40, 220, 130, 200}, true},
  };
  for (const auto& c : cases) {
    tex->SetFilterMode(c.filter);
    RenderTexture fast(23, 17), general(23, 17);
    for (RenderTexture* rt : {&fast, &general}) {
      auto px = rt->colorBuffer32();
      for (std::size_t i = 0; i < px.size(); ++i)
        px[i] = {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 3), 90,
                 static_cast<std::uint8_t>(i * 11)};
    }
    DrawState st;
    if (c.textured) st.texture = tex.get();
    // Slightly off the pixel grid and UVs past the edges, so that wrapping is exercised too.
    std::vector<UIVertex> quad = {V(1.3f, 0.6f, c.colour, -0.2f, -0.1f), V(1.3f, 16.2f, c.colour, -0.2f, 1.1f),
                                  V(21.7f, 16.2f, c.colour, 1.2f, 1.1f), V(21.7f, 0.6f, c.colour, 1.2f, -0.1f)};
    if (c.aligned)
      quad = {V(4, 2, c.colour, 0, 0), V(4, 5, c.colour, 0, 1), V(9, 5, c.colour, 1, 1), V(9, 2, c.colour, 1, 0)};
    Rasterizer(fast).DrawQuads(quad, st);
    st.stencil.compare = CompareFunction::Always;
    st.stencil.passOp = StencilOp::IncrementSaturate;
    Rasterizer(general).DrawQuads(quad, st);
    int worst = 0;
    for (std::size_t i = 0; i < fast.pixels32().size(); ++i) {
      Color32 a = fast.pixels32()[i], b = general.pixels32()[i];
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
    }
    EXPECT_LE(worst, 1) << c.name;
  }
}

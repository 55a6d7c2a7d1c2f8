// The eight-direction outline and drop shadow: stream counts, the order and offsets of the
// copies, alpha, the drop shadow on text and image quads, and an outlined glyph on screen.
#include <array>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "MeshFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/graphics/OutlineEight.h"
#include "ui/graphics/OutlineEightImage.h"

using namespace engine;
using namespace mesh_test;

namespace {

// The second UV set and the tangent get distinct non-zero values, so a copy that dropped or reset
// them would differ from its source.
UIVertex Vert(float x, float y, std::uint8_t alpha = 255) {
  UIVertex v;
  v.position = {x, y, 0};
  v.color = Color32(255, 255, 255, alpha);
  v.uv0 = {x / 100, y / 100};
  v.uv1 = {1, 2};
  v.tangent = {0.5f, 0.25f, 0, 1};
  return v;
}

// One 10 x 14 quad at (20, 30) as text meshes lay it out: top-left, top-right, bottom-right,
// bottom-left; triangles (0, 1, 2) and (2, 3, 0).
VertexHelper TextQuad(std::uint8_t alpha = 255) {
  // As a stream the quad becomes six vertices, corners 0, 1, 2, 2, 3, 0. The tests below count in
  // such blocks of six.
  VertexHelper vh;
  for (auto v : {Vert(20, 44, alpha), Vert(30, 44, alpha), Vert(30, 30, alpha), Vert(20, 30, alpha)}) vh.AddVert(v);
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
  return vh;
}

// The same quad as images lay it out: bottom-left, top-left, top-right, bottom-right.
VertexHelper ImageQuad() {
  // Only the starting corner differs from the text layout, but it turns the shared diagonal:
  // corners 0 and 2 are bottom-left and top-right here, top-left and bottom-right there. Code that
  // ties an index to a corner would handle just one of the two.
  VertexHelper vh;
  for (auto v : {Vert(20, 30), Vert(20, 44), Vert(30, 44), Vert(30, 30)}) vh.AddVert(v);
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
  return vh;
}

// The bounds of one block, six stream vertices or two triangles. The stream must hold at least
// first + 6 vertices.
Rect BlockRect(const std::vector<UIVertex>& s, std::size_t first) {
  float x0 = s[first].position.x, x1 = x0, y0 = s[first].position.y, y1 = y0;
  for (std::size_t i = first; i < first + 6; ++i) {
    x0 = std::min(x0, s[i].position.x);
    x1 = std::max(x1, s[i].position.x);
    y0 = std::min(y0, s[i].position.y);
    y1 = std::max(y1, s[i].position.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

class OutlineEightTest : public MeshFixture {
 protected:
  // The Image gives the effect a graphic to sit on; its own mesh plays no part in Run. The two
  // distances differ so that swapped axes would show.
  OutlineEightTest() {
    auto* go = MakeBox("Label", canvas_, {0, 0}, {100, 60});
    go->AddComponent<Image>();
    outline_ = go->AddComponent<OutlineEightImage>();
    outline_->SetEffectColor(Color(1, 0, 0, 0.8f));  // 204 in 8 bits
    outline_->SetEffectDistance({2, 3});
  }
  // Takes the mesh by value and hands it straight to ModifyMesh, without a frame being drawn. The
  // result is flattened to a stream, where block order is draw order.
  std::vector<UIVertex> Run(VertexHelper vh) {
    outline_->ModifyMesh(vh);
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    return stream;
  }
  OutlineEightImage* outline_;
};

}  // namespace

TEST_F(OutlineEightTest, EightCopiesThenTheGraphic) {
  std::vector<UIVertex> input;
  TextQuad().GetUIVertexStream(input);
  ASSERT_EQ(input.size(), 6u);
  const auto out = Run(TextQuad());
  // Eight copies of six vertices plus the six of the graphic.
  ASSERT_EQ(out.size(), 54u);
  // Compares whole records byte by byte. The graphic has to be the last block, since anything
  // after it would be drawn over it.
  EXPECT_EQ(std::memcmp(&out[48], input.data(), 6 * sizeof(UIVertex)), 0) << "the graphic itself, untouched";
  const float d = 0.707f;
  const std::array<Vector2, 8> shifts = {Vector2{-2 * d, -3 * d}, Vector2{-2 * d, 3 * d}, Vector2{2 * d, -3 * d},
                                         Vector2{2 * d, 3 * d},   Vector2{-2, 0},         Vector2{2, 0},
                                         Vector2{0, -3},          Vector2{0, 3}};
  // Copies 0 to 3 are the diagonals, scaled by 0.707, and 4 to 7 the straight ones at full
  // distance. Copy 0 moves the corner (20, 44) by (-1.414, -2.121) to (18.586, 41.879).
  for (std::size_t b = 0; b < 8; ++b)
    for (std::size_t i = 0; i < 6; ++i) {
      const UIVertex& v = out[b * 6 + i];
      EXPECT_NEAR(v.position.x, input[i].position.x + shifts[b].x, 1e-4f) << "copy " << b;
      EXPECT_NEAR(v.position.y, input[i].position.y + shifts[b].y, 1e-4f) << "copy " << b;
      EXPECT_EQ(v.color, Color32(255, 0, 0, 204)) << "copy " << b;
      EXPECT_EQ(v.uv0, input[i].uv0) << "the rest of the record travels with it";
      EXPECT_EQ(v.uv1, input[i].uv1);
      EXPECT_EQ(v.tangent, input[i].tangent);
    }

  // The shadow adds one more block at the front, which moves the graphic from index 48 to 54.
  outline_->AddShadow = true;
  const auto shadowed = Run(TextQuad());
  ASSERT_EQ(shadowed.size(), 60u);
  EXPECT_EQ(std::memcmp(&shadowed[54], input.data(), 6 * sizeof(UIVertex)), 0);
}

TEST_F(OutlineEightTest, AlphaWithAndWithoutTheGraphicAlphaFlag) {
  // With the shadow on, the blocks start at 0 for the shadow, 6 for the first outline copy and 54
  // for the graphic.
  outline_->AddShadow = true;
  outline_->ShadowColor = Color32(0, 0, 0, 200);
  EXPECT_TRUE(outline_->useGraphicAlpha());
  auto out = Run(TextQuad(128));
  // The exact products are 100.4 here and 102.4 below, so rounding and truncating give the same
  // bytes.
  EXPECT_EQ(out[0].color, Color32(0, 0, 0, 100)) << "shadow: 200 x 128 / 255";
  EXPECT_EQ(out[6].color, Color32(255, 0, 0, 102)) << "outline: 204 x 128 / 255";
  outline_->SetUseGraphicAlpha(false);
  out = Run(TextQuad(128));
  EXPECT_EQ(out[0].color, Color32(0, 0, 0, 200));
  EXPECT_EQ(out[6].color, Color32(255, 0, 0, 204));
  EXPECT_EQ(out[54].color, Color32(255, 255, 255, 128)) << "the graphic keeps its own";
}

TEST_F(OutlineEightTest, DropShadowGrowsTextAndImageQuadsAlike) {
  outline_->AddShadow = true;
  // A scale of 2 pushes each side out by 2 before the offset applies: left 20 - 2 + 3 = 21, bottom
  // 30 - 2 - 3 = 25, right 30 + 2 + 3 = 35, top 44 + 2 - 3 = 43.
  outline_->ShadowScale = 2;
  outline_->ShadowOffset = {3, -3};
  // Glyph (20, 30) .. (30, 44): the shadow is 4 wider and taller, shifted by (3, -3).
  const Rect want = Rect::MinMaxRect(21, 25, 35, 43);
  for (auto [what, vh] : {std::pair{"text quad", TextQuad()}, std::pair{"image quad", ImageQuad()}}) {
    const auto out = Run(vh);
    ASSERT_EQ(out.size(), 60u) << what;
    ExpectRectNear(BlockRect(out, 0), want, what);
    // Every corner moved outwards: the block still has exactly four distinct corners.
    int atCorners = 0;
    // The bounds alone are not enough: two opposite corners in the right place already give the
    // wanted rectangle, even if another corner had moved inwards. Hence each of the six vertices
    // must lie on a corner.
    for (std::size_t i = 0; i < 6; ++i) {
      const Vector3 p = out[i].position;
      const bool onX = std::abs(p.x - want.xMin()) < 1e-4f || std::abs(p.x - want.xMax()) < 1e-4f;
      const bool onY = std::abs(p.y - want.yMin()) < 1e-4f || std::abs(p.y - want.yMax()) < 1e-4f;
      atCorners += onX && onY ? 1 : 0;
    }
    EXPECT_EQ(atCorners, 6) << what;
  }
}

TEST_F(OutlineEightTest, InactiveEffectLeavesTheMeshAlone) {
  outline_->SetEnabled(false);
  // Run calls ModifyMesh directly, so the effect itself has to check that it is enabled.
  EXPECT_EQ(Run(TextQuad()).size(), 6u);
}

TEST_F(OutlineEightTest, OutlinedGlyphIsRingedInTheEffectColour) {
  auto* go = MakeBox("Glyph", canvas_, {0, 0}, {120, 80});
  auto* text = go->AddComponent<Text>();
  text->SetFontSize(48);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetColor(Color::white());
  text->SetText("一");
  auto* outline = go->AddComponent<OutlineEight>();
  outline->SetEffectColor(Color::red());
  outline->SetEffectDistance({3, 3});
  // The fixture's own image and red outline lie at the same place as the glyph and would spoil the
  // colours read around it.
  outline_->gameObject()->SetActive(false);
  Frames(1);
  // The stroke of "一" in the middle column, then what lies just above and below it.
  int top = -1, bottom = -1;
  // Rows count upwards, so the first white row found is the bottom of the stroke and the last one
  // the top. Asking for high green and blue as well keeps the red ring out.
  for (int y = 0; y < height_; ++y) {
    const Color32 p = Pixel(width_ / 2, y);
    if (p.r > 230 && p.g > 230 && p.b > 230) {
      if (bottom < 0) bottom = y;
      top = y;
    }
  }
  ASSERT_GE(bottom, 0) << "the glyph is drawn";
  // Two rows beyond the stroke is still inside the ring, which reaches 3 units out.
  for (int y : {top + 2, bottom - 2}) {
    const Color32 ring = Pixel(width_ / 2, y);
    EXPECT_GT(ring.r, 200) << "row " << y;
    EXPECT_LT(ring.g, 60) << "row " << y;
  }
  EXPECT_EQ(Pixel(width_ / 2, top + 8), Color32(0, 0, 0, 255)) << "nothing beyond the ring";
  const Color32 inside = Pixel(width_ / 2, (top + bottom) / 2);
  EXPECT_GT(inside.g, 230) << "the glyph on top of its outline";
}

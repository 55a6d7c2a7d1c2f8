// The HP bar's mesh as vertex and index tables: layers, bar and shield rectangles per direction,
// slicing, sprite digits, texture choice and set-if-changed properties.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "MeshFixture.h"
#include "ui/graphics/HPBarGraphic.h"

using namespace engine;
using namespace mesh_test;
using Dir = HPBarGraphic::FillDirection;

namespace {

// A 100 x 20 bar centred on the canvas: its rectangle is (-50, -10) .. (50, 10).
class HPBarGraphicTest : public MeshFixture {
 protected:
  // The plain sprite has no border and makes one quad; the other has a border of 4 on each side
  // and makes nine.
  HPBarGraphicTest() {
    plain_ = MakeSprite({0, 0, 16, 16});
    sliced_ = MakeSprite({16, 0, 32, 32}, {4, 4, 4, 4});
    bar_ = MakeBox("HP", canvas_, {0, 0}, {100, 20})->AddComponent<HPBarGraphic>();
  }

  std::shared_ptr<NumSpriteAtlas> Digits() {
    auto atlas = std::make_shared<NumSpriteAtlas>();
    // Both digits are 20 x 40 pixels, so a digit is drawn half as wide as it is high.
    atlas->SpriteList.emplace_back(u'1', MakeSprite({0, 64, 20, 40}));
    atlas->SpriteList.emplace_back(u'2', MakeSprite({20, 64, 20, 40}));
    return atlas;
  }

  std::shared_ptr<Sprite> plain_, sliced_;
  HPBarGraphic* bar_;
};

}  // namespace

TEST_F(HPBarGraphicTest, CountsByLayer) {
  struct Case {
    const char* what;
    bool background, backgroundSliced, bar, barSliced, shield;
    float fill, shieldPct;
    std::size_t verts;
  };
  // A simple layer takes 4 vertices and a sliced one 9 × 4 = 36: 36 + 4 = 40 for a sliced
  // background with a simple bar, 3 × 36 = 108 for three sliced layers. A bar or shield at 0 adds
  // none.
  const Case cases[] = {
      {"nothing set", false, false, false, false, false, 0.5f, 0.5f, 0},
      {"simple background", true, false, false, false, false, 0.5f, 0, 4},
      {"sliced background", true, true, false, false, false, 0.5f, 0, 36},
      {"sliced background and simple bar", true, true, true, false, false, 0.5f, 0, 40},
      {"bar at fill 0", false, false, true, true, false, 0, 0, 0},
      {"every layer sliced", true, true, true, true, true, 0.5f, 0.3f, 108},
      {"shield at 0", true, false, true, false, true, 0.5f, 0, 8},
  };
  for (const Case& c : cases) {
    // Each case sets or clears all three sprites, so nothing is left over from the case before.
    bar_->backgroundSprite = c.background ? (c.backgroundSliced ? sliced_ : plain_) : nullptr;
    bar_->barSprite = c.bar ? (c.barSliced ? sliced_ : plain_) : nullptr;
    bar_->shieldSprite = c.shield ? sliced_ : nullptr;
    bar_->SetFillAmount(c.fill);
    bar_->SetShieldPct(c.shieldPct);
    bar_->UpdateGeometry();
    EXPECT_EQ(bar_->meshVertices().size(), c.verts) << c.what;
    // Quads share no vertices: each has 4 of its own and 6 indices.
    EXPECT_EQ(bar_->meshIndices().size(), c.verts / 4 * 6) << c.what;
  }
}

TEST_F(HPBarGraphicTest, SimpleQuadCornersUVsAndTriangles) {
  bar_->backgroundSprite = plain_;
  bar_->SetColor(Color(1, 0, 0, 1));
  bar_->UpdateGeometry();
  const auto& v = bar_->meshVertices();
  ASSERT_EQ(v.size(), 4u);
  // From the bottom left clockwise. The sprite is 16 pixels of a 128-pixel texture, so its
  // coordinates run from 0 to 0.125.
  const Vector3 corners[] = {{-50, -10, 0}, {-50, 10, 0}, {50, 10, 0}, {50, -10, 0}};
  const Vector2 uvs[] = {{0, 0}, {0, 0.125f}, {0.125f, 0.125f}, {0.125f, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v[i].position, corners[i]) << i;
    EXPECT_EQ(v[i].uv0, uvs[i]) << i;
    EXPECT_EQ(v[i].color, Color32(255, 0, 0, 255));
  }
  EXPECT_EQ(bar_->meshIndices(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST_F(HPBarGraphicTest, BarRectanglePerDirectionAtAQuarter) {
  bar_->barSprite = plain_;
  bar_->barOffset = {1, 2};
  // Half of the added size goes to each side, after the offset: x = -50 + 1 - 4 / 2 = -51 and y =
  // -10 + 2 - 6 / 2 = -11.
  bar_->barSizeOffset = {4, 6};
  bar_->SetFillAmount(0.25f);
  // Grown bar: x -51, y -11, 104 x 26; the far-end shift uses the graphic's 100 x 20.
  const struct {
    Dir dir;
    Rect want;
  } cases[] = {
      {Dir::LeftToRight, Rect::MinMaxRect(-51, -11, -25, 15)},
      {Dir::RightToLeft, Rect::MinMaxRect(24, -11, 50, 15)},
      {Dir::BottomToTop, Rect::MinMaxRect(-51, -11, 53, -4.5f)},
      {Dir::TopToBottom, Rect::MinMaxRect(-51, 4, 53, 10.5f)},
  };
  // At a quarter the bar is 104 / 4 = 26 wide or 26 / 4 = 6.5 high. From the left it ends at -51 +
  // 26 = -25; from the right it starts at -51 + 100 × 0.75 = 24. From the top it starts at -11 +
  // 20 × 0.75 = 4 and ends at 10.5.
  for (const auto& c : cases) {
    bar_->fillDirection = c.dir;
    bar_->UpdateGeometry();
    ASSERT_EQ(bar_->meshVertices().size(), 4u);
    ExpectRectNear(QuadRect(*bar_, 0), c.want, "bar");
    // The bar has a colour field of its own, red by default, apart from the graphic's colour.
    EXPECT_EQ(bar_->meshVertices()[0].color, Color32(255, 0, 0, 255)) << "barColor";
  }
}

TEST_F(HPBarGraphicTest, FillOutOfRangeAndNaN) {
  bar_->barSprite = plain_;
  bar_->SetFillAmount(1.5f);
  EXPECT_EQ(bar_->fillAmount(), 1.5f) << "stored as set until the next build";
  // The build in this frame clamps the value and writes it back, so the getter changes without a
  // call to the setter.
  Frames(1);
  EXPECT_EQ(bar_->fillAmount(), 1.0f);
  ExpectRectNear(QuadRect(*bar_, 0), Rect::MinMaxRect(-50, -10, 50, 10), "full bar");
  bar_->SetFillAmount(std::numeric_limits<float>::quiet_NaN());
  bar_->SetShieldPct(std::numeric_limits<float>::quiet_NaN());
  // NaN is turned into 0 by the setter itself, before any build, unlike a value that is merely too
  // large.
  EXPECT_EQ(bar_->fillAmount(), 0.0f);
  EXPECT_EQ(bar_->shieldPct(), 0.0f);
  Frames(1);
  EXPECT_TRUE(bar_->meshVertices().empty());
}

TEST_F(HPBarGraphicTest, ShieldInEveryDirection) {
  bar_->shieldSprite = plain_;  // shieldOffset (2.3, 0) by default
  // The wanted rectangles are x, y, width, height, not minimum and maximum as in the bar test.
  // From the left at fill 0.5 the shield starts at -50 + 50 + 2.3 = 2.3. At 0.8 + 0.3, past 1, it
  // starts at 1 - 0.3 = 0.7 instead: -50 + 70 + 2.3 = 22.3. From the right the start is 1 - fill -
  // shield, 0.2 for the first case and 0 where that falls below 0. The offset of 2.3 goes to x in
  // the vertical directions too.
  const struct {
    Dir dir;
    float fill, shield;
    Rect want;
    const char* what;
  } cases[] = {
      {Dir::LeftToRight, 0.5f, 0.3f, {2.3f, -10, 30, 20}, "continues the fill"},
      {Dir::LeftToRight, 0.8f, 0.3f, {22.3f, -10, 30, 20}, "covers the last 30 %"},
      {Dir::LeftToRight, 0.2f, 1.5f, {-47.7f, -10, 100, 20}, "full"},
      {Dir::RightToLeft, 0.5f, 0.3f, {-27.7f, -10, 30, 20}, "continues the fill"},
      {Dir::RightToLeft, 0.8f, 0.3f, {-47.7f, -10, 30, 20}, "over: stays at the start"},
      {Dir::RightToLeft, 0.2f, 1, {-47.7f, -10, 100, 20}, "full"},
      {Dir::BottomToTop, 0.5f, 0.3f, {-47.7f, 0, 100, 6}, "continues the fill"},
      {Dir::BottomToTop, 0.8f, 0.3f, {-47.7f, 4, 100, 6}, "covers the top 30 %"},
      {Dir::BottomToTop, 0.2f, 1, {-47.7f, -10, 100, 20}, "full"},
      {Dir::TopToBottom, 0.5f, 0.3f, {-47.7f, -6, 100, 6}, "continues the fill"},
      {Dir::TopToBottom, 0.8f, 0.3f, {-47.7f, -10, 100, 6}, "over: stays at the start"},
      {Dir::TopToBottom, 0.2f, 1, {-47.7f, -10, 100, 20}, "full"},
  };
  for (const auto& c : cases) {
    bar_->fillDirection = c.dir;
    bar_->SetFillAmount(c.fill);
    bar_->SetShieldPct(c.shield);
    bar_->UpdateGeometry();
    ASSERT_EQ(bar_->meshVertices().size(), 4u) << c.what;
    ExpectRectNear(QuadRect(*bar_, 0), c.want, c.what);
    EXPECT_EQ(bar_->meshVertices()[0].color, Color32(0, 255, 255, 255));
  }
  EXPECT_EQ(bar_->shieldPct(), 1.0f) << "clamped and stored by the build";

  bar_->fillDirection = Dir::LeftToRight;
  bar_->widthScale = 0.5f;
  bar_->SetFillAmount(0.5f);
  bar_->SetShieldPct(0.3f);
  bar_->UpdateGeometry();
  // Half the width is 50, so the shield starts at -50 + 25 + 2.3 = -22.7 and is 50 × 0.3 = 15
  // wide.
  ExpectRectNear(QuadRect(*bar_, 0), {-22.7f, -10, 15, 20}, "half the scaled width");
}

TEST_F(HPBarGraphicTest, SlicingClampsBordersAndNeverInverts) {
  bar_->backgroundSprite = sliced_;  // border 4 on every side
  // The rectangle becomes y -3 .. 3, less than the two borders of 4 together.
  bar_->rectTransform()->SetSizeDelta({100, 6});
  bar_->UpdateGeometry();
  ASSERT_EQ(bar_->meshVertices().size(), 36u);
  // Rows from the bottom: the bottom border takes 4, the top the 2 that are left.
  ExpectRectNear(QuadRect(*bar_, 0), Rect::MinMaxRect(-50, -3, -46, 1), "bottom-left corner");
  // QuadRect takes the index of a first vertex, so 32 is the ninth and last quad.
  ExpectRectNear(QuadRect(*bar_, 32), Rect::MinMaxRect(46, 1, 50, 3), "top-right corner");
  // The sprite starts at texture pixel 16 and its border ends at 20. Vertex 0 is the outer corner
  // of the quad, vertex 2 the inner one.
  EXPECT_NEAR(bar_->meshVertices()[0].uv0.x, 16.0f / 128, 1e-6f);
  EXPECT_NEAR(bar_->meshVertices()[2].uv0.x, 20.0f / 128, 1e-6f) << "inner edge of the border";

  // A size offset far below the rectangle's size: every quad has no width, none turns over.
  bar_->backgroundSprite = nullptr;
  bar_->barSprite = sliced_;
  // 100 - 300 and 20 - 300 are both negative; the size stops at 0 instead of mirroring the quads.
  bar_->barSizeOffset = {-300, -300};
  bar_->SetFillAmount(1);
  bar_->UpdateGeometry();
  ASSERT_EQ(bar_->meshVertices().size(), 36u);
  for (std::size_t q = 0; q < 36; q += 4) {
    const Rect r = QuadRect(*bar_, q);
    EXPECT_EQ(r.width, 0) << q;
    EXPECT_EQ(r.height, 0) << q;
  }
}

TEST_F(HPBarGraphicTest, DigitsAreMeasuredAndCentred) {
  bar_->numSpriteAtlas = Digits();
  // Only the height of 40 counts here: each digit is 40 × 20 / 40 = 20 wide, not 30.
  bar_->digitSize = {30, 40};
  bar_->digitSpacing = 2;
  bar_->SetText("12");
  bar_->UpdateGeometry();
  ASSERT_EQ(bar_->meshVertices().size(), 8u);
  // The text is 20 + 2 + 20 = 42 wide and starts at -42 / 2 = -21; '2' begins after the first
  // digit and the gap, at -21 + 22 = 1.
  ExpectRectNear(QuadRect(*bar_, 0), Rect::MinMaxRect(-21, -20, -1, 20), "'1'");
  ExpectRectNear(QuadRect(*bar_, 4), Rect::MinMaxRect(1, -20, 21, 20), "'2'");
  EXPECT_EQ(bar_->meshVertices()[0].color, Color32(255, 255, 255, 255));

  // Empties the log so that the count below covers this text alone.
  log_.Clear();
  bar_->SetText("1x2");
  bar_->UpdateGeometry();
  EXPECT_EQ(log_.Count("没有此sprite: x"), 1) << log_.Dump();
  ASSERT_EQ(bar_->meshVertices().size(), 8u) << "the miss adds neither width nor spacing";
  ExpectRectNear(QuadRect(*bar_, 0), Rect::MinMaxRect(-21, -20, -1, 20), "'1'");

  // A new digit height measures the widths afresh.
  bar_->digitSize = {30, 20};
  bar_->SetText("12");
  bar_->UpdateGeometry();
  // At height 20 a digit is 10 wide and the text 10 + 2 + 10 = 22, so it starts at -11. A width
  // kept from height 40 would give -21 again.
  ExpectRectNear(QuadRect(*bar_, 0), Rect::MinMaxRect(-11, -10, -1, 10), "'1' at height 20");

  // So does a new atlas: its '1' is half as wide.
  auto narrow = std::make_shared<NumSpriteAtlas>();
  narrow->SpriteList.emplace_back(u'1', MakeSprite({0, 64, 10, 40}));
  narrow->SpriteList.emplace_back(u'2', MakeSprite({20, 64, 20, 40}));
  // The text stays "12", so the build has to notice the change of atlas without a new SetText().
  bar_->numSpriteAtlas = narrow;
  bar_->UpdateGeometry();
  // The new '1' is 20 × 10 / 40 = 5 wide, the text 5 + 2 + 10 = 17, hence the start at -8.5.
  ExpectRectNear(QuadRect(*bar_, 0), Rect::MinMaxRect(-8.5f, -10, -3.5f, 10), "narrow '1'");
}

TEST_F(HPBarGraphicTest, TexturePrecedence) {
  // A second texture shows whose sprite was chosen. The order tested is background, then bar, then
  // shield, then the white texture when no sprite is set.
  auto other = std::make_shared<Texture2D>(8, 8);
  auto onOther = Sprite::Create(other, {0, 0, 8, 8}, {0.5f, 0.5f});
  EXPECT_EQ(bar_->mainTexture(), Texture2D::whiteTexture());
  bar_->shieldSprite = onOther;
  EXPECT_EQ(bar_->mainTexture(), other);
  bar_->barSprite = plain_;
  EXPECT_EQ(bar_->mainTexture(), texture_);
  bar_->shieldSprite = nullptr;
  bar_->barSprite = nullptr;
  bar_->backgroundSprite = onOther;
  bar_->barSprite = plain_;
  EXPECT_EQ(bar_->mainTexture(), other) << "the background's comes first";
}

TEST_F(HPBarGraphicTest, SameValueSetsMarkNothingDirty) {
  bar_->SetFillAmount(0.5f);
  bar_->SetShieldPct(0.2f);
  bar_->SetText("12");
  // The build clears the dirty mark left by the first three setters; without it the checks below
  // would say nothing.
  Frames(1);
  ASSERT_FALSE(bar_->verticesDirty());
  bar_->SetFillAmount(0.5f);
  bar_->SetShieldPct(0.2f);
  // A separate string with the same characters: the contents decide, not the object passed in.
  bar_->SetText(std::string("12"));
  EXPECT_FALSE(bar_->verticesDirty());
  // The counterpart: a real change still has to mark the vertices.
  bar_->SetText("13");
  EXPECT_TRUE(bar_->verticesDirty());
}

TEST_F(HPBarGraphicTest, BarAtAQuarterOnScreen) {
  // A plain white texture leaves the vertex colours as they are, so the pixels can be compared
  // exactly.
  auto white = std::make_shared<Texture2D>(4, 4);
  white->SetPixels32(std::vector<Color32>(16, Color32(255, 255, 255, 255)));
  white->Apply();
  auto sprite = Sprite::Create(white, {0, 0, 4, 4}, {0.5f, 0.5f});
  bar_->backgroundSprite = sprite;
  bar_->barSprite = sprite;
  bar_->SetColor(Color(0, 0, 1, 1));
  bar_->SetFillAmount(0.25f);
  Frames(1);
  // The bar spans screen x 50 .. 150 and y 40 .. 60: red up to x 75, the blue background after.
  for (int x : {51, 60, 74}) EXPECT_EQ(Pixel(x, 50), Color32(255, 0, 0, 255)) << x;
  // A quarter of 100 pixels ends at x = 75; the samples 74 and 76 lie on either side and leave the
  // boundary pixel out.
  for (int x : {76, 100, 149}) EXPECT_EQ(Pixel(x, 50), Color32(0, 0, 255, 255)) << x;
  EXPECT_EQ(Pixel(49, 50), Color32(0, 0, 0, 255)) << "nothing outside the bar";
  EXPECT_EQ(Pixel(60, 61), Color32(0, 0, 0, 255));
}

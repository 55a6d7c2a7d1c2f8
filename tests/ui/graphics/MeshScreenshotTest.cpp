// Screenshots by the player of the mesh graphics: a panel of HP bars (four directions, shields,
// sprite digits), a hollow mask around a button, node curves, and outlined text and image.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "support/UIFixture.h"
#include "ui/graphics/ConnectLine.h"
#include "ui/graphics/ConnectSpriteLine.h"
#include "ui/graphics/HPBarGraphic.h"
#include "ui/graphics/OutlineEight.h"
#include "ui/graphics/OutlineEightImage.h"
#include "ui/graphics/RectTransformHollowMask.h"

using namespace engine;

namespace {

// One 128 x 64 texture: three 16 x 16 frames with 4-pixel borders (background, bar, shield) in
// the bottom row and the digits 0 to 9 as seven-segment cells of 12 x 20 above them.
class Atlas {
 public:
  // The pixel buffer starts fully transparent, so whatever the frames and digits leave unpainted
  // stays see-through. Painting goes to pixels_ alone; the texture gets it in one SetPixels32 at
  // the end, followed by Apply, so a new shape has to be painted before those two calls.
  Atlas() : texture_(std::make_shared<Texture2D>(128, 64)), pixels_(128 * 64, Color32(0, 0, 0, 0)) {
    Frame(0, Color32(30, 30, 36, 255), Color32(200, 200, 210, 255));
    Frame(16, Color32(255, 255, 255, 255), Color32(150, 150, 150, 255));
    Frame(32, Color32(255, 255, 255, 200), Color32(255, 255, 255, 255));
    for (int d = 0; d < 10; ++d) Digit(d);
    texture_->SetPixels32(pixels_);
    texture_->Apply();
  }

  std::shared_ptr<Sprite> Background() const { return Slice(0); }
  std::shared_ptr<Sprite> Bar() const { return Slice(16); }
  std::shared_ptr<Sprite> Shield() const { return Slice(32); }
  // Cell d starts at column 12 * d, so the 7 is cut from columns 84 to 95, and ten cells take 120
  // of the 128 columns. Rows 20 to 39 lie clear of the frames in rows 0 to 15. A call builds a new
  // table, though the sprites in it share texture_.
  std::shared_ptr<NumSpriteAtlas> Digits() const {
    auto atlas = std::make_shared<NumSpriteAtlas>();
    for (int d = 0; d < 10; ++d)
      atlas->SpriteList.emplace_back(static_cast<char16_t>(u'0' + d),
                                     Sprite::Create(texture_, {12.0f * d, 20, 12, 20}, {0.5f, 0.5f}));
    return atlas;
  }

 private:
  // The 4-pixel borders are wider than the 2-pixel edge that Frame paints, so the whole edge falls
  // in the border slices and keeps its thickness when the middle is stretched.
  std::shared_ptr<Sprite> Slice(int x) const {
    return Sprite::Create(texture_, {static_cast<float>(x), 0, 16, 16}, {0.5f, 0.5f}, 100, {4, 4, 4, 4});
  }
  // Paints the half-open range x0 to x1 - 1, y0 to y1 - 1, with 128 as the row stride. Nothing is
  // clipped, so callers must stay inside 128 x 64.
  void Fill(int x0, int y0, int x1, int y1, Color32 c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) pixels_[y * 128 + x] = c;
  }
  // The edge colour covers the full 16 x 16 square first and the inside is painted over it,
  // leaving a rim 2 pixels wide. The other order would wipe out the inside.
  void Frame(int x, Color32 inside, Color32 edge) {
    Fill(x, 0, x + 16, 16, edge);
    Fill(x + 2, 2, x + 14, 14, inside);
  }
  // Lights one stroke per set bit, bit 0 being segment a. For d = 1 the mask is 0x06, bits 1 and
  // 2, so only the two right-hand strokes b and c are painted.
  void Digit(int d) {
    // Segments a (top) b c d e f g, as on a display.
    static constexpr std::array<unsigned, 10> kSegments = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    // The strokes span 8 of the cell's 12 columns and rows y + 1 to y + 16, that is 22 to 37 of 20
    // to 39. Two clear pixels remain on every side, which keeps neighbouring digits apart.
    const int x = 12 * d + 2, y = 21;
    const Color32 w(255, 255, 255, 255);
    const unsigned s = kSegments[d];
    if (s & 0x01) Fill(x, y + 15, x + 8, y + 17, w);     // a
    if (s & 0x02) Fill(x + 6, y + 9, x + 8, y + 17, w);  // b
    if (s & 0x04) Fill(x + 6, y + 1, x + 8, y + 9, w);   // c
    if (s & 0x08) Fill(x, y + 1, x + 8, y + 3, w);       // d
    if (s & 0x10) Fill(x, y + 1, x + 2, y + 9, w);       // e
    if (s & 0x20) Fill(x, y + 9, x + 2, y + 17, w);      // f
    if (s & 0x40) Fill(x, y + 8, x + 8, y + 10, w);      // g
  }

  std::shared_ptr<Texture2D> texture_;
  std::vector<Color32> pixels_;
};

class MeshScreenshotTest : public testing_support::UIFixture {
 protected:
  // The tests place boxes relative to the canvas centre, while Pixel counts from the bottom-left
  // corner. Canvas point (x, y) is therefore read at Pixel(180 + x, 320 + y), and a change of
  // screen size has to be followed in those sums.
  MeshScreenshotTest() : UIFixture(360, 640) { canvas_ = MakeCanvas(); }

  // Anchors from (0, 0) to (1, 1) with no offsets stretch the image over the whole canvas. The
  // tests make it before anything else so that the later siblings are drawn on top.
  GameObject* Backdrop(Color c) {
    auto* go = MakeRect("Backdrop", canvas_, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    go->AddComponent<Image>()->SetColor(c);
    return go;
  }
  Text* Label(GameObject* parent, const char* text, Vector2 pos, Vector2 size, int fontSize) {
    auto* t = MakeBox("Label", parent, pos, size)->AddComponent<Text>();
    t->SetFontSize(fontSize);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetColor(Color(0.95f, 0.95f, 0.95f, 1));
    t->SetText(text);
    return t;
  }

  Atlas atlas_;
  GameObject* canvas_;
};

}  // namespace

TEST_F(MeshScreenshotTest, PanelOfHPBars) {
  Backdrop(Color(0.1f, 0.12f, 0.16f, 1));
  const auto digits = atlas_.Digits();
  // Positions are box centres: the 300-wide bar at x = 0 covers pixels 30 to 330. The component is
  // returned so that a caller can still change it before the first frame.
  auto bar = [&](Vector2 pos, Vector2 size, HPBarGraphic::FillDirection dir, float fill, float shield,
                 const char* text) {
    auto* hp = MakeBox("HP", canvas_, pos, size)->AddComponent<HPBarGraphic>();
    hp->backgroundSprite = atlas_.Background();
    hp->barSprite = atlas_.Bar();
    hp->shieldSprite = atlas_.Shield();
    hp->numSpriteAtlas = digits;
    hp->fillDirection = dir;
    hp->barSizeOffset = {-4, -4};
    hp->shieldSizeOffset = {-4, -4};
    hp->shieldOffset = {0, 0};
    hp->shieldColor = Color(0.3f, 0.85f, 1, 0.85f);
    hp->barColor = Color(0.9f, 0.15f, 0.15f, 1);
    hp->digitSize = {12, 20};
    hp->digitSpacing = 1;
    hp->SetFillAmount(fill);
    hp->SetShieldPct(shield);
    hp->SetText(text);
    return hp;
  };
  using D = HPBarGraphic::FillDirection;
  bar({0, 260}, {300, 30}, D::LeftToRight, 0.75f, 0, "75");
  // Fill and shield together reach 0.8 here, which fits in the bar. The next one adds up to 1.1,
  // more than a full bar, and the pair thus shows both placements of the shield.
  bar({0, 215}, {300, 30}, D::LeftToRight, 0.5f, 0.3f, "50");
  bar({0, 170}, {300, 30}, D::LeftToRight, 0.8f, 0.3f, "80");
  bar({0, 125}, {300, 30}, D::RightToLeft, 0.4f, 0.25f, "40");
  // The extreme case of a nearly empty bar with a full shield, 0.1 + 1, in the reversed direction.
  bar({0, 80}, {300, 30}, D::RightToLeft, 0.1f, 1, "10");
  auto* up = bar({-90, -90}, {44, 260}, D::BottomToTop, 0.6f, 0.2f, "60");
  up->digitOffset = {0, 0};
  // The overfull case again, 0.9 + 0.3 = 1.2, on a vertical bar.
  bar({-30, -90}, {44, 260}, D::BottomToTop, 0.9f, 0.3f, "90");
  bar({30, -90}, {44, 260}, D::TopToBottom, 0.35f, 0.25f, "35");
  bar({90, -90}, {44, 260}, D::TopToBottom, 0.25f, 0, "25");
  // Almost full but not quite, with six digits where the others have two, to show a long number.
  bar({0, -260}, {300, 40}, D::LeftToRight, 0.999f, 0, "123456");
  // The meshes have to be built and drawn before Shoot and Pixel can read anything from the
  // screen.
  Frames(1);
  EXPECT_TRUE(std::filesystem::is_regular_file(Shoot("mesh-hp-bars.png")));
  // The first bar: red up to three quarters, the background beyond.
  const Color32 filled = Pixel(180 - 150 + 100, 320 + 260);
  // The sample is 100 pixels into a bar whose fill ends near 225. The white inside of the bar
  // sprite times barColor gives a red of about 230 and a green of about 38, so both limits leave
  // some room.
  EXPECT_GT(filled.r, 200);
  EXPECT_LT(filled.g, 60);
  // Column 320 is 290 pixels into the bar, past the fill but still short of the bar's own edge at
  // 330. The inside of the background frame has a red of 30.
  const Color32 empty = Pixel(180 + 140, 320 + 260);
  EXPECT_LT(empty.r, 60);
}

TEST_F(MeshScreenshotTest, HollowMaskAroundAButton) {
  Backdrop(Color(0.2f, 0.45f, 0.3f, 1));
  // Tiles step down to the right, from (-120, 150) to (120, -50), so that the darkening can be
  // seen over several colours and up to the button.
  for (int i = 0; i < 6; ++i) {
    auto* tile = MakeBox("Tile", canvas_, {-120.0f + 48 * i, 150.0f - 40 * i}, {70, 70});
    tile->AddComponent<Image>()->SetColor(Color(0.9f, 0.6f + 0.06f * i, 0.2f, 1));
  }
  auto* buttonGo = MakeBox("Button", canvas_, {40, -60}, {160, 60});
  buttonGo->AddComponent<Image>()->SetColor(Color(0.2f, 0.5f, 0.95f, 1));
  buttonGo->AddComponent<Button>();
  Label(buttonGo, "点这里", {0, 0}, {160, 60}, 28);
  // Centred on the button but 16 units larger both ways, which leaves a margin of 8 around it. The
  // rectangle is the hole; the dark colour goes outside it, as the sample near the screen corner
  // shows.
  auto* mask = MakeBox("Guide", canvas_, {40, -60}, {176, 76})->AddComponent<RectTransformHollowMask>();
  mask->SetColor(Color(0, 0, 0, 0.72f));
  // Made after the mask, so the hint is drawn over the darkened area and stays bright.
  Label(canvas_, "新手引导：请点击按钮", {0, 40}, {340, 40}, 24);
  Frames(1);
  EXPECT_TRUE(std::filesystem::is_regular_file(Shoot("mesh-hollow-mask.png")));
  // Pixel (150, 260) is 10 pixels inside the button's left edge at 140 and left of its centred
  // caption, so the plain button colour is read, with a blue of about 242.
  const Color32 inHole = Pixel(180 + 40 - 70, 320 - 60);
  EXPECT_GT(inHole.b, 200) << "the button shows through";
  // The backdrop's green of about 115 under a black of 0.72 alpha comes to roughly 32. Without the
  // mask the limit of 60 would be exceeded.
  const Color32 covered = Pixel(10, 10);
  EXPECT_LT(covered.g, 60) << "the backdrop is darkened";
}

TEST_F(MeshScreenshotTest, NodeCurves) {
  Backdrop(Color(0.08f, 0.09f, 0.12f, 1));
  // Holds the lines and is made before the nodes, so the nodes cover the line ends. It stretches
  // over the canvas, which lets line points and node positions use the same centred coordinates.
  auto* board = MakeRect("Board", canvas_, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto node = [&](Vector2 pos, Color c) {
    auto* go = MakeBox("Node", canvas_, pos, {56, 36});
    go->AddComponent<Image>()->SetColor(c);
  };
  const Vector2 root{0, 230};
  const std::array<Vector2, 3> middle = {Vector2{-120, 60}, Vector2{0, 60}, Vector2{120, 60}};
  const std::array<Vector2, 4> leaves = {Vector2{-140, -130}, Vector2{-50, -130}, Vector2{50, -130},
                                         Vector2{140, -130}};
  auto line = [&](Vector2 a, Vector2 b, Color c, ConnectLine::ELineType type) {
    auto* l = MakeRect("Line", board, {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<ConnectLine>();
    l->SetColor(c);
    l->LineWidth = 4;
    l->Type = type;
    l->Draw({a.x, a.y, 0}, {b.x, b.y, 0});
  };
  // Nodes are 36 high, so the 18 up or down moves the ends from the node centres to the bottom
  // edge of the parent and the top edge of the child.
  for (const Vector2& m : middle)
    line(root + Vector2{0, -18}, m + Vector2{0, 18}, Color(0.4f, 0.8f, 1, 1), ConnectLine::ELineType::TopToDown);
  for (std::size_t i = 0; i < leaves.size(); ++i) {
    auto* l = MakeRect("SpriteLine", board, {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<ConnectSpriteLine>();
    l->mSprite = atlas_.Shield();
    l->SetColor(Color(1, 0.75f, 0.3f, 1));
    l->LineWidth = 8;
    // The first two leaves hang from the left middle node and the last two from the right one; the
    // centre node has no leaves.
    const Vector2 from = middle[i < 2 ? 0 : 2] + Vector2{0, -18}, to = leaves[i] + Vector2{0, 18};
    l->Draw({from.x, from.y, 0}, {to.x, to.y, 0});
  }
  line({-150, -250}, {150, -200}, Color(0.6f, 1, 0.5f, 1), ConnectLine::ELineType::LeftToRight);
  node(root, Color(0.95f, 0.95f, 0.95f, 1));
  for (const Vector2& m : middle) node(m, Color(0.35f, 0.65f, 0.95f, 1));
  for (const Vector2& l : leaves) node(l, Color(0.95f, 0.6f, 0.25f, 1));
  Frames(1);
  EXPECT_TRUE(std::filesystem::is_regular_file(Shoot("mesh-node-curves.png")));
  // Both ends of the centre line have x = 0, so the curve has no sideways bend. It runs from y =
  // 212 down to 78, and the sample at 140 lies between them, away from both nodes.
  const Color32 midLine = Pixel(180, 320 + 140);  // the straight line from the root down
  EXPECT_GT(midLine.b, 200);
}

TEST_F(MeshScreenshotTest, OutlinedTextAndImage) {
  Backdrop(Color(0.3f, 0.32f, 0.4f, 1));
  Text* title = Label(canvas_, "描边文字 Outline", {0, 180}, {340, 80}, 40);
  // The effect sits on the same object as the text, because it reworks the mesh of the graphic
  // beside it.
  auto* outline = title->gameObject()->AddComponent<OutlineEight>();
  outline->SetEffectColor(Color(0.9f, 0.2f, 0.1f, 1));
  outline->SetEffectDistance({2, 2});
  Text* shadowed = Label(canvas_, "投影 Shadow", {0, 60}, {340, 80}, 40);
  auto* drop = shadowed->gameObject()->AddComponent<OutlineEight>();
  drop->SetEffectColor(Color(0.1f, 0.1f, 0.5f, 1));
  drop->SetEffectDistance({1.5f, 1.5f});
  drop->AddShadow = true;
  drop->ShadowColor = Color32(0, 0, 0, 160);
  drop->ShadowOffset = {4, -4};
  drop->ShadowScale = 1;

  auto* image = MakeBox("Icon", canvas_, {-70, -150}, {100, 100})->AddComponent<Image>();
  image->SetSprite(atlas_.Bar());
  image->SetType(Image::Type::Sliced);
  image->SetColor(Color(0.95f, 0.8f, 0.2f, 1));
  auto* ring = image->gameObject()->AddComponent<OutlineEightImage>();
  ring->SetEffectColor(Color(1, 1, 1, 1));
  ring->SetEffectDistance({5, 5});
  // No sprite is set, so the shadow and outline are shown on a plain coloured square, in contrast
  // to the sliced icon.
  auto* shadowImage = MakeBox("Icon", canvas_, {80, -150}, {100, 100})->AddComponent<Image>();
  shadowImage->SetColor(Color(0.3f, 0.8f, 0.4f, 1));
  auto* imageDrop = shadowImage->gameObject()->AddComponent<OutlineEightImage>();
  imageDrop->SetEffectColor(Color(0.1f, 0.3f, 0.1f, 1));
  imageDrop->SetEffectDistance({3, 3});
  imageDrop->AddShadow = true;
  imageDrop->ShadowColor = Color32(0, 0, 0, 140);
  imageDrop->ShadowOffset = {8, -8};
  imageDrop->ShadowScale = 6;
  Frames(1);
  EXPECT_TRUE(std::filesystem::is_regular_file(Shoot("mesh-outlines.png")));
  // The icon's left edge is at 180 - 70 - 50 = 60, so column 57 is 3 pixels outside it and within
  // the 5-unit ring.
  const Color32 edge = Pixel(180 - 70 - 53, 320 - 150);  // just outside the left edge of the first icon
  // The white copies sample the sprite's grey edge: a grey ring, not the bluish backdrop.
  EXPECT_GT(edge.r, 130);
  // The backdrop's red and blue differ by about 25, so a difference of at most 8 tells the grey
  // ring from it.
  EXPECT_NEAR(edge.r, edge.b, 8) << "the ring in the effect colour";
}

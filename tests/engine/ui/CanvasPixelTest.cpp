// Drawn canvases, pixel by pixel: rectangle clipping, stencil masks (shape, nesting, restoring for
// later siblings, unmaskable graphics), canvas-group alpha, and text that shows on screen.
#include <limits>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "support/UIFixture.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

const Color32 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

class CanvasPixelTest : public UIFixture {
 protected:
  CanvasPixelTest() { canvas_ = MakeCanvas(); }
  Image* Fill(const char* name, GameObject* parent, Vector2 pos, Vector2 size, Color c) {
    auto* img = MakeBox(name, parent, pos, size)->AddComponent<Image>();
    img->SetColor(c);
    return img;
  }
  GameObject* canvas_;
};

}  // namespace

TEST_F(CanvasPixelTest, RectMaskClipsDescendantsAndNestedMasksIntersect) {
  auto* clip = MakeBox("Clip", canvas_, {}, {40, 20});  // screen x 80..120, y 40..60
  clip->AddComponent<RectMask2D>();
  Fill("Red", clip, {}, {100, 100}, Color::red());
  Frames(1);
  EXPECT_EQ(Pixel(100, 50), kRed);
  EXPECT_EQ(Pixel(80, 40), kRed);
  EXPECT_EQ(Pixel(119, 59), kRed);
  EXPECT_EQ(Pixel(79, 50), kBlack);
  EXPECT_EQ(Pixel(120, 50), kBlack);
  EXPECT_EQ(Pixel(100, 60), kBlack);

  auto* inner = MakeBox("Inner", clip, {20, 0}, {20, 40});  // x 110..130: only 110..120 stays
  inner->AddComponent<RectMask2D>();
  Fill("Green", inner, {}, {100, 100}, Color::green());
  Frames(1);
  EXPECT_EQ(Pixel(115, 50), kGreen);
  EXPECT_EQ(Pixel(125, 50), kBlack);
  EXPECT_EQ(Pixel(115, 62), kBlack);
  EXPECT_EQ(Pixel(105, 50), kRed);

  // Disabling the mask lets the content out.
  clip->GetComponent<RectMask2D>()->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(Pixel(60, 50), kRed);
}

TEST_F(CanvasPixelTest, StencilMaskFollowsItsGraphicsShapeAndIsRestoredForSiblings) {
  auto* maskGo = MakeBox("Mask", canvas_, {}, {64, 32});  // x 68..132, y 34..66; left half clear
  auto* maskImage = maskGo->AddComponent<Image>();
  auto maskTexture = HalfClearTexture();
  maskTexture->SetFilterMode(FilterMode::Point);
  maskImage->SetSprite(Sprite::Create(maskTexture, {0, 0, 64, 32}, {0.5f, 0.5f}));
  auto* mask = maskGo->AddComponent<Mask>();
  mask->SetShowMaskGraphic(false);
  Fill("Content", maskGo, {}, {200, 100}, Color::green());
  auto* loose = Fill("Unmaskable", maskGo, {0, -45}, {200, 10}, Color::red());  // y 0..10
  loose->SetMaskable(false);
  Fill("After", canvas_, {-60, 0}, {20, 100}, Color::blue());  // a later sibling, x 30..50
  Frames(1);
  EXPECT_EQ(Pixel(120, 50), kGreen);  // the mask's opaque half
  EXPECT_EQ(Pixel(80, 50), kBlack);   // its transparent half masks too
  EXPECT_EQ(Pixel(150, 50), kBlack);  // outside the mask
  EXPECT_EQ(Pixel(120, 30), kBlack);
  EXPECT_EQ(Pixel(5, 5), kRed);     // unmaskable: drawn anywhere
  EXPECT_EQ(Pixel(40, 50), kBlue);  // the sibling is not masked

  // Shown, the mask graphic itself is drawn where it is opaque, under its content.
  mask->SetShowMaskGraphic(true);
  maskGo->transform()->GetChild(0)->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(Pixel(120, 50), Color32(255, 255, 255, 255));
  EXPECT_EQ(Pixel(80, 50), kBlack);
}

TEST_F(CanvasPixelTest, NestedStencilMasksIntersect) {
  auto* outer = MakeBox("Outer", canvas_, {}, {80, 80});  // x 60..140
  outer->AddComponent<Image>();
  outer->AddComponent<Mask>()->SetShowMaskGraphic(false);
  auto* inner = MakeBox("Inner", outer, {40, 0}, {80, 20});  // x 100..180, y 40..60
  inner->AddComponent<Image>();
  inner->AddComponent<Mask>()->SetShowMaskGraphic(false);
  Fill("Content", inner, {}, {200, 100}, Color::red());
  Fill("Second", outer, {}, {200, 100}, Color::green());  // after the inner mask: outer mask only
  Frames(1);
  EXPECT_EQ(Pixel(120, 50), kGreen);  // green drawn after red, both inside
  EXPECT_EQ(Pixel(150, 50), kBlack);  // inside inner, outside outer
  EXPECT_EQ(Pixel(70, 20), kGreen);   // inside outer only
  EXPECT_EQ(Pixel(150, 20), kBlack);
  outer->transform()->GetChild(1)->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(Pixel(120, 50), kRed);
  EXPECT_EQ(Pixel(70, 50), kBlack);  // inside outer, outside inner
}

TEST_F(CanvasPixelTest, MasksStopRaycastsOutsideTheirArea) {
  MakeEventSystem();
  auto* clip = MakeBox("Clip", canvas_, {}, {40, 20});
  clip->AddComponent<RectMask2D>();
  auto* child = Fill("Child", clip, {}, {100, 100}, Color::red());
  Frames(1);
  EXPECT_TRUE(child->Raycast({100, 50}, nullptr));
  EXPECT_FALSE(child->Raycast({70, 50}, nullptr));
}

TEST_F(CanvasPixelTest, CanvasGroupAlphaFadesASubtree) {
  auto* group = MakeBox("Group", canvas_, {}, {200, 100});
  group->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Fill("Red", group, {}, {200, 100}, Color::red());
  Frames(1);
  EXPECT_NEAR(Pixel(100, 50).r, 128, 1);
  EXPECT_EQ(Pixel(100, 50).g, 0);
}

TEST_F(CanvasPixelTest, TextAndMissingGlyphBoxesAreVisible) {
  auto* text = MakeBox("Text", canvas_, {}, {200, 100})->AddComponent<Text>();
  text->SetFontSize(40);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetText("\xEF\xA3\xBF");  // U+F8FF: the font has no glyph for it
  Frames(1);
  int lit = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) lit += Pixel(x, y).r > 128;
  EXPECT_GT(lit, 40);  // a hollow box outline, not nothing
  EXPECT_LT(lit, 40 * 40);
  text->SetText("加载");
  Frames(1);
  int litCjk = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) litCjk += Pixel(x, y).r > 128;
  EXPECT_GT(litCjk, 100);
  EXPECT_EQ(Pixel(2, 2), kBlack);
  // A text whose font has no face at all still shows where its characters are.
  text->SetFont(Font::CreateBoxFont("Boxes"));
  text->SetText("AB");
  Frames(1);
  int litBoxes = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) litBoxes += Pixel(x, y).r > 128;
  EXPECT_GT(litBoxes, 80);
}

TEST_F(CanvasPixelTest, CameraCanvasDrawsThroughItsCameraBeforeThePostProcess) {
  Object::DestroyImmediate(canvas_);
  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->orthographicSize = 5;
  cam->backgroundColor = Color::black();
  int passes = 0;
  cam->AddPostProcess([&](RenderTexture& src, RenderTexture& dst) {
    ++passes;
    auto in = src.pixels32();
    auto out = dst.colorBuffer32();
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = {in[i].g, in[i].r, in[i].b, 255};  // swap red and green
  });
  auto* canvasGo = GameObject::CreateWithRect("CameraCanvas");
  auto* canvas = canvasGo->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = Ptr<Camera>(cam);
  Fill("Red", canvasGo, {50, 0}, {20, 20}, Color::red());  // screen x 140..160
  auto* overlay = MakeCanvas("Overlay");
  Fill("Blue", overlay, {-50, 0}, {20, 20}, Color::blue());  // overlay: after the camera, unprocessed
  Frames(1);
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(Pixel(150, 50), kGreen);  // drawn by the camera, then processed
  EXPECT_EQ(Pixel(50, 50), kBlue);
  EXPECT_EQ(Pixel(100, 90), kBlack);
}

// A tint that is not a number (a material colour computed from a bad value) draws nothing,
// leaving what is beneath; it never reaches a float-to-integer conversion.
TEST_F(CanvasPixelTest, NotANumberTintDrawsNothing) {
  Fill("Back", canvas_, {}, {100, 60}, Color::red());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (Color tint : {Color{nan, nan, nan, nan}, Color{1, 1, 1, nan}}) {
    auto* front = Fill("Front", canvas_, {}, {40, 20}, Color::white());
    auto material = std::make_shared<Material>(Shader::Find("UI/Default"));
    material->SetColor(tint);
    front->SetMaterial(material);
    Frames(1);
    EXPECT_EQ(Pixel(100, 50), kRed);
    Object::DestroyImmediate(front->gameObject());
  }
}

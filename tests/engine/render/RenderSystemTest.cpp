/*
 * Runs whole frames on a 16 by 8 screen and reads the result back as pixels or as a saved PNG. A
 * test first builds cameras, sprites and passes, then calls Frames, because drawing and
 * screenshots happen only inside a frame. Other tests load textures, fonts and shaders directly
 * and check what a missing one gives, usually together with the captured log. The last test
 * destroys cameras in the middle of a frame to check that rendering survives it.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/render/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/image/ImageIO.h"
#include "support/UIFixture.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

// A component that is also a post-process effect: the camera on the same object picks it up
// without a call to AddPostProcess. The call count shows that it ran exactly once in a frame.
class Invert : public MonoBehaviour, public IPostProcessEffect {
 public:
  std::string_view TypeName() const override { return "Invert"; }
  void OnRenderImage(RenderTexture& src, RenderTexture& dst) override {
    ++calls;
    auto in = src.pixels32();
    auto out = dst.colorBuffer32();
    // Writes the whole target, since it may still hold earlier pixels. The source is indexed by
    // the target's size, so it must be at least as large.
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = {static_cast<std::uint8_t>(255 - in[i].r), static_cast<std::uint8_t>(255 - in[i].g),
                static_cast<std::uint8_t>(255 - in[i].b), 255};
  }
  int calls = 0;
};

class RenderSystemTest : public UIFixture {
 protected:
  RenderSystemTest() : UIFixture(16, 8) {}
};

// Fonts load and are cached per player.
class FontAtlas : public testing_support::PlayerFixture {};

}  // namespace

TEST_F(RenderSystemTest, CameraClearsThenRunsPostProcessChainInOrder) {
  auto* camGo = GameObject::Create("Main Camera");
  auto* cam = camGo->AddComponent<Camera>();
  cam->backgroundColor = {1, 0, 0, 1};
  auto* invert = camGo->AddComponent<Invert>();
  std::vector<int> order;
  // A pass has to write its target itself; this one only records its run and copies, so the
  // inverted colour passes through to the screen.
  cam->AddPostProcess([&](RenderTexture& src, RenderTexture& dst) {
    order.push_back(2);
    Graphics::Blit(src, dst);
  });
  Frames(1);
  EXPECT_EQ(invert->calls, 1);
  EXPECT_EQ(order, std::vector<int>{2});
  EXPECT_EQ(Pixel(3, 3), Color32(0, 255, 255, 255));  // red inverted
  EXPECT_EQ(Camera::main(), cam);
}

TEST_F(RenderSystemTest, SpriteRendererDrawsThroughOrthographicCamera) {
  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->orthographicSize = 4;  // 8 px tall screen: 1 unit per pixel
  cam->backgroundColor = Color::black();
  // At 1 unit per pixel this sprite covers 4 by 4 pixels around the screen centre, x 6 to 9 and y
  // 2 to 5. Pixel (8, 4) therefore lies inside it and (1, 1) shows the background.
  auto sprite = Sprite::Create(Texture2D::whiteTexture(), {0, 0, 4, 4}, {0.5f, 0.5f}, 1.0f);
  auto* sr = GameObject::Create("S")->AddComponent<SpriteRenderer>();
  sr->sprite = sprite;
  sr->color = Color::green();
  Frames(1);
  EXPECT_EQ(Pixel(8, 4), Color32(0, 255, 0, 255));
  EXPECT_EQ(Pixel(1, 1), Color32(0, 0, 0, 255));
}

TEST_F(RenderSystemTest, ScreenshotWritesPngAtEndOfRender) {
  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->backgroundColor = Color::blue();
  auto path = data_.path() / "shot.png";
  // This only requests the shot; the file appears during the next frame, so it can be loaded only
  // after Frames.
  ScreenCapture::CaptureScreenshot(path.string());
  Frames(1);
  auto image = ImageIO::LoadFile(path);
  ASSERT_TRUE(image) << image.error();
  EXPECT_EQ(image->width, 16);
  EXPECT_EQ(image->height, 8);
  EXPECT_EQ(image->pixels[0], Color32(0, 0, 255, 255));
}

TEST_F(RenderSystemTest, MissingTextureLogsAndFallsBackToVisibleChecker) {
  auto tex = RenderAssets::LoadTexture("no/such/texture");
  // The fallback is one shared texture, so callers get something drawable and never have to handle
  // null here.
  EXPECT_EQ(tex, Texture2D::missingTexture());
  EXPECT_TRUE(log_.Contains("cannot load texture 'no/such/texture'"));
}

// No player is running in this test, yet the built-in UI shader is still found.
TEST(ShaderRegistry, AbsentNameGivesNull) {
  EXPECT_EQ(Shader::Find("No/Such/Shader"), nullptr);
  EXPECT_NE(Shader::Find("UI/Default"), nullptr);
}

TEST(AnimationCurveEval, ClampsOutsideKeys) {
  // The keys are (0, 1) and (2, 3), so time 1 lies halfway and gives 2, while times before 0 or
  // after 2 hold the nearest key's value.
  AnimationCurve c = AnimationCurve::Linear(0, 1, 2, 3);
  EXPECT_FLOAT_EQ(c.Evaluate(-5), 1);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(9), 3);
}

TEST_F(FontAtlas, GlyphsAreRasterisedOnceAndMissingOnesDrawAsBoxes) {
  testing_support::LogCapture log;
  ASSERT_TRUE(Font::defaultFont()->hasFace()) << "the CJK font of scripts/setup is missing";
  auto font = Font::CreateFromFile(Font::kDefaultFontPath);  // its own atlas and reports
  ASSERT_TRUE(font);
  int before = font->rasterisedGlyphCount();
  const Font::Glyph& g = font->GetGlyph(U'载', 24);
  EXPECT_GT(g.width, 0);
  EXPECT_FALSE(g.missing);
  int after = font->rasterisedGlyphCount();
  // The same character at the same size comes from the atlas, so the count of rasterised glyphs
  // stays put.
  font->GetGlyph(U'载', 24);
  EXPECT_EQ(font->rasterisedGlyphCount(), after);
  EXPECT_EQ(after, before + 1);  // a fresh font: the one glyph is new to its atlas
  // A private-use code point the font lacks: a box glyph and one warning.
  const Font::Glyph& box = font->GetGlyph(0xF8FF, 24);
  EXPECT_TRUE(box.missing);
  EXPECT_GT(box.width, 0);
  // Asking again at another size needs another box but must not repeat the warning, which is given
  // per character and not per size.
  font->GetGlyph(0xF8FF, 30);
  EXPECT_EQ(log.Count("has no glyph for U+F8FF"), 1);
}

TEST_F(FontAtlas, UnreadableFontFileIsReported) {
  testing_support::LogCapture log;
  // Loading a file directly gives null on failure; falling back to the default font is left to
  // RenderAssets::LoadFont.
  EXPECT_EQ(Font::CreateFromFile("/no/such/font.ttf"), nullptr);
  EXPECT_TRUE(log.Contains("cannot load font file"));
}

TEST_F(FontAtlas, MissingFontsFallBackVisibly) {
  testing_support::LogCapture log;
  // A font path that does not load: an error naming it, and the default font instead.
  EXPECT_EQ(RenderAssets::LoadFont("fonts/none.ttf"), Font::defaultFont());
  EXPECT_TRUE(log.Contains("font 'fonts/none.ttf' not loaded; using the default font"));
  // With no face at all every character is a box: visible, with room on the line.
  auto boxes = Font::CreateBoxFont("Boxes");
  const Font::Glyph& g = boxes->GetGlyph(U'A', 20);
  EXPECT_TRUE(g.missing);
  EXPECT_GT(g.width, 0);
  EXPECT_GT(g.height, 0);
  // The advance exceeds the box width, so neighbouring boxes stay apart.
  EXPECT_GT(g.advance, g.width);
  EXPECT_GT(boxes->LineHeight(20), 20);
  EXPECT_EQ(boxes->GetGlyph(U' ', 20).width, 0);  // white space stays blank
}

TEST_F(RenderSystemTest, UnwritableScreenshotPathIsReportedAndLeavesNothing) {
  GameObject::Create("Cam")->AddComponent<Camera>();
  // The parent folder is missing on purpose: the capture must report the failure and not create
  // the folder.
  auto path = data_.path() / "no-such-folder" / "shot.png";
  ScreenCapture::CaptureScreenshot(path.string());
  Frames(1);
  EXPECT_TRUE(log_.Contains("ScreenCapture: cannot write"));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path.parent_path()));
}

TEST_F(RenderSystemTest, TexturesLoadOncePerPlayerFromItsOwnPackage) {
  // Builds a minimal package, an app.json beside a Resources folder, whose 2 by 2 tile.png has one
  // solid colour. Both packages use the same file name, so the colour tells which one a texture
  // came from.
  auto makePackage = [](const std::filesystem::path& dir, Color32 colour) {
    std::filesystem::create_directories(dir / "Resources");
    std::filesystem::copy_file(std::filesystem::path(GAMECORE_SOURCE_DIR) / "samples" / "package" / "app.json",
                               dir / "app.json");
    std::vector<Color32> px(4, colour);
    // A fatal assertion returns from the enclosing function, so it needs a void one; here it
    // leaves the lambda and not the test.
    ASSERT_TRUE(ImageIO::SavePng(dir / "Resources" / "tile.png", 2, 2, px));
  };
  testing_support::TempDir root;
  makePackage(root.path() / "a", {255, 0, 0, 255});
  makePackage(root.path() / "b", {0, 0, 255, 255});
  UsePackage(root.path() / "a");
  auto red = RenderAssets::LoadTexture("tile");
  EXPECT_EQ(red->GetPixel(0, 0), Color::red());
  // The pointer held in red keeps the texture in use, so the second load must return the very same
  // object.
  EXPECT_EQ(RenderAssets::LoadTexture("tile"), red);  // cached while in use
  UsePackage(root.path() / "b");
  // The red texture is still alive here, yet the same name must now give the new package's blue
  // one.
  EXPECT_EQ(RenderAssets::LoadTexture("tile")->GetPixel(0, 0), Color::blue());
}

// A post-process pass is outside code: destroying a camera from one (its own or one still to
// render this frame) must leave the frame sound.
TEST_F(RenderSystemTest, PostProcessDestroyingACameraLeavesTheFrameSound) {
  auto* first = GameObject::Create("First")->AddComponent<Camera>();
  first->depth = 0;
  first->targetTexture = std::make_shared<RenderTexture>(16, 8);  // owned by the camera alone
  // These handles turn false once their object is destroyed, so they can be tested after the frame
  // where a raw pointer would dangle.
  Ptr<GameObject> firstGo(first->gameObject());
  auto* second = GameObject::Create("Second")->AddComponent<Camera>();
  second->depth = 1;
  Ptr<GameObject> secondGo(second->gameObject());
  // The pass runs while the first camera renders; the second has a higher depth and is still
  // waiting. Destroying the second tests that the frame skips a dead camera, and destroying the
  // first removes the owner of the running pass and of its target texture.
  first->AddPostProcess([&](RenderTexture& src, RenderTexture& dst) {
    Graphics::Blit(src, dst);
    Object::DestroyImmediate(secondGo.get());
    Object::DestroyImmediate(firstGo.get());
  });
  Frames(1);
  EXPECT_FALSE(firstGo);
  EXPECT_FALSE(secondGo);
  // A further frame with both cameras gone shows that nothing kept from the previous one still
  // refers to them.
  Frames(1);
}

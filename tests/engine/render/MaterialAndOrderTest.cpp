// Materials (properties, texture offset and scale), full-frame passes by shader name, texel
// addressing outside the texture, raw images, and the draw order of world renderers.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/raster/Rasterizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

// 4 x 1: red, green, blue, white.
std::shared_ptr<Texture2D> Strip() {
  auto tex = std::make_shared<Texture2D>(4, 1);
  // Point sampling returns whole texels with no blending, so the tests below can compare colours
  // exactly.
  tex->SetFilterMode(FilterMode::Point);
  tex->SetPixels32(std::vector<Color32>{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
  tex->Apply();
  return tex;
}

}  // namespace

// The strip is 4 texels wide, so each x folds back into 0 to 3. Clamp takes the nearest edge (-3
// to 0, 9 to 3), Repeat counts modulo 4 (-1 to 3, 5 to 1), and Mirror reverses every second copy,
// so -1 is 0, 4 is 3 and 6 is 7 - 6 = 1.
TEST(TexelAddressing, WrapModesDecideTexelsOutsideTheTexture) {
  auto tex = Strip();
  struct Case {
    TextureWrapMode mode;
    int x;
    Color expected;
  };
  const Case cases[] = {
      {TextureWrapMode::Clamp, -3, Color::red()},    {TextureWrapMode::Clamp, 9, Color::white()},
      {TextureWrapMode::Repeat, -1, Color::white()}, {TextureWrapMode::Repeat, 5, Color::green()},
      {TextureWrapMode::Mirror, -1, Color::red()},   {TextureWrapMode::Mirror, 4, Color::white()},
      {TextureWrapMode::Mirror, 6, Color::green()},
  };
  for (const auto& c : cases) {
    tex->SetWrapMode(c.mode);
    EXPECT_EQ(tex->GetPixel(c.x, 0), c.expected) << static_cast<int>(c.mode) << " x=" << c.x;
  }
}

TEST(MaterialProperties, ValuesTexturesOffsetAndScale) {
  Material m(Shader::Find("UI/Default"));
  m.SetFloat("_Cutoff", 0.25f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Cutoff"), 0.25f);
  // A float that was never set reads as 0 and is not an error.
  EXPECT_FLOAT_EQ(m.GetFloat("_Unset"), 0);
  auto tex = Strip();
  m.SetMainTexture(tex);
  EXPECT_EQ(m.GetTexture("_MainTex"), tex);
  m.SetTextureOffset("_MainTex", {0.5f, 0});
  // The main-texture accessors and the calls that name "_MainTex" work on the same entry.
  EXPECT_EQ(m.mainTextureOffset(), Vector2(0.5f, 0));
  Material copy = m;  // materials are values: the copy is independent
  copy.SetFloat("_Cutoff", 1);
  EXPECT_FLOAT_EQ(m.GetFloat("_Cutoff"), 0.25f);

  // The offset moves the sampled texels: a quad showing the strip now starts at blue.
  RenderTexture rt(4, 1);
  Rasterizer r(rt);
  // Corners run bottom-left, top-left, top-right, bottom-right. With u = x / 4, the centre of
  // pixel n samples the middle of texel n until the material moves it.
  std::vector<UIVertex> quad(4);
  const float xs[4] = {0, 0, 4, 4}, ys[4] = {0, 1, 1, 0};
  for (int i = 0; i < 4; ++i) {
    quad[i].position = {xs[i], ys[i], 0};
    quad[i].uv0 = {xs[i] / 4, ys[i]};
  }
  // Pixel 2 samples u = 0.625 + 0.5 = 1.125, which only Repeat brings back to 0.125, the red
  // texel; Clamp would give white.
  tex->SetWrapMode(TextureWrapMode::Repeat);
  DrawState st;
  // The state holds a pointer, so m must outlive the draws, and the changes made to it below reach
  // the second draw through the same state.
  st.material = &m;
  r.DrawQuads(quad, st);
  EXPECT_EQ(rt.pixels32()[0], Color32(0, 0, 255, 255));
  EXPECT_EQ(rt.pixels32()[2], Color32(255, 0, 0, 255));
  m.SetMainTextureOffset({0, 0});
  // Pixel 1 now samples 0.375 * 0.5 = 0.1875, still in the red texel, and pixel 3 samples 0.875 *
  // 0.5 = 0.4375, in the green one.
  m.SetMainTextureScale({0.5f, 1});  // half the strip over the whole quad
  r.DrawQuads(quad, st);
  EXPECT_EQ(rt.pixels32()[1], Color32(255, 0, 0, 255));
  EXPECT_EQ(rt.pixels32()[3], Color32(0, 255, 0, 255));
}

// Shaders register with a player.
class FullFramePasses : public testing_support::PlayerFixture {};

TEST_F(FullFramePasses, BlitCopiesOrRunsTheNamedShader) {
  auto src = Strip();
  RenderTexture dst(4, 1);
  Graphics::Blit(*src, dst);
  EXPECT_EQ(dst.pixels32()[1], Color32(0, 255, 0, 255));

  // The pass swaps red and blue and scales by a material float, so its output proves both that it
  // ran and that it received the caller's material.
  auto shader = ShaderRegistry::Register("Test/Swap", [](const Texture& s, RenderTexture& d, const Material& m) {
    const float k = m.GetFloat("_Gain");
    auto out = d.colorBuffer32();
    for (int x = 0; x < d.width(); ++x) {
      Color c = s.GetPixel(x, 0);
      out[static_cast<std::size_t>(x)] = Color32(Color{c.b * k, c.g * k, c.r * k, 1});
    }
  });
  ASSERT_EQ(Shader::Find("Test/Swap"), shader);
  Material m(shader);
  // Without this the gain would read as 0 and the pass would write black.
  m.SetFloat("_Gain", 1);
  Graphics::Blit(*src, dst, m);
  EXPECT_EQ(dst.pixels32()[0], Color32(0, 0, 255, 255));
  // In place: the pass reads a snapshot, so a swap twice is the original.
  Graphics::Blit(dst, dst, m);
  EXPECT_EQ(dst.pixels32()[0], Color32(255, 0, 0, 255));
  Graphics::Blit(*src, dst, Material(nullptr));  // no shader: a copy
  EXPECT_EQ(dst.pixels32()[2], Color32(0, 0, 255, 255));
  // Unregistering ends lookup by name, even though this test and its material still hold the
  // shader.
  EXPECT_TRUE(ShaderRegistry::Unregister("Test/Swap"));
  EXPECT_EQ(Shader::Find("Test/Swap"), nullptr);
}

class WorldOrderTest : public testing_support::UIFixture {
 protected:
  WorldOrderTest() : UIFixture(8, 8) {}
  // Makes a 4 by 4 unit square centred on its object. No test moves the objects, so all squares
  // overlap in the middle of the screen and the pixel there shows whichever was drawn last.
  SpriteRenderer* Square(const char* name, Color c, int layer, int order) {
    auto* sr = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(Texture2D::whiteTexture(), {0, 0, 4, 4}, {0.5f, 0.5f}, 1.0f);
    sr->color = c;
    sr->sortingLayerID = layer;
    sr->sortingOrder = order;
    return sr;
  }
};

TEST_F(WorldOrderTest, RenderersDrawBySortingLayerThenOrder) {
  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->orthographicSize = 4;
  // NameToID gives 0 for an unknown name, which is also the id of the default layer, so 0 here
  // means that the layer must be added.
  int front = SortingLayer::NameToID("Front");
  if (front == 0) front = SortingLayer::Add("Front");
  Square("A", Color::red(), front, -5);  // a later layer wins over any order
  Square("B", Color::green(), 0, 100);
  Frames(1);
  EXPECT_EQ(Pixel(4, 4), Color32(255, 0, 0, 255));
  auto* c = Square("C", Color::blue(), front, 0);  // same layer, higher order
  Frames(1);
  EXPECT_EQ(Pixel(4, 4), Color32(0, 0, 255, 255));
  // Sorting follows the current field values: at -10 this square falls behind A at -5, while B
  // stays hidden in the earlier layer despite its order of 100.
  c->sortingOrder = -10;
  Frames(1);
  EXPECT_EQ(Pixel(4, 4), Color32(255, 0, 0, 255));
}

TEST_F(WorldOrderTest, RawImageDrawsItsTextureRegion) {
  auto* canvas = GameObject::CreateWithRect("Canvas");
  canvas->AddComponent<Canvas>();
  auto* go = GameObject::CreateWithRect("Raw");
  go->transform()->SetParent(canvas->transform(), false);
  go->rectTransform()->SetSizeDelta({8, 8});
  auto* raw = go->AddComponent<RawImage>();
  auto tex = Strip();
  raw->SetTexture(tex);
  // Pixel 1 samples u = 0.5 + 0.5 * 1.5 / 8, about 0.59, in the blue texel; pixel 6 samples about
  // 0.91, in the white one.
  raw->SetUVRect({0.5f, 0, 0.5f, 1});  // the blue and white half
  Frames(1);
  EXPECT_EQ(raw->mainTexture(), tex);
  EXPECT_EQ(Pixel(1, 4), Color32(0, 0, 255, 255));
  EXPECT_EQ(Pixel(6, 4), Color32(255, 255, 255, 255));
  // The native size counts only the shown region: 4 * 0.5 = 2 wide and 1 * 1 = 1 high.
  raw->SetNativeSize();
  EXPECT_EQ(go->rectTransform()->sizeDelta(), Vector2(2, 1));  // the shown half of the texture
  // With no texture the image reports the shared white one instead of null.
  raw->SetTexture(nullptr);
  EXPECT_EQ(raw->mainTexture(), Texture2D::whiteTexture());
}

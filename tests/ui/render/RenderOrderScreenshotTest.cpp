// A screenshot by the player of world renderers placed in the four bands by RenderSortCtrl: a
// ground quad with a scrolled stripe texture, role and upper sprites overlapping it and each
// other in band order whatever their creation order, and an overlay panel above them all.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScrollTextureShader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/UIFixture.h"
#include "ui/effects/UVscroll.h"
#include "ui/render/RenderSortCtrl.h"

using namespace engine;

namespace {

class RenderOrderScreenshotTest : public testing_support::UIFixture {
 protected:
  RenderOrderScreenshotTest() : UIFixture(360, 640) {}

  // Diagonal stripes of two colours, 32 x 32, repeating.
  static std::shared_ptr<Texture2D> Stripes() {
    auto tex = std::make_shared<Texture2D>(32, 32);
    std::vector<Color32> px(32 * 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        px[y * 32 + x] = ((x + y) / 8) % 2 ? Color32(46, 110, 64, 255) : Color32(92, 160, 96, 255);
    tex->SetPixels32(px);
    tex->Apply();
    return tex;
  }
  RenderSortCtrl* Card(const char* name, Color c, Vector2 at, float size, SortOrderType band, int offset) {
    auto* go = GameObject::Create(name);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(Texture2D::whiteTexture(), {0, 0, 4, 4}, {0.5f, 0.5f}, 4 / size);
    sr->color = c;
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* ctrl = go->AddComponent<RenderSortCtrl>();
    ctrl->setSortType(band);
    ctrl->setSortOffset(offset);
    return ctrl;
  }
};

}  // namespace

TEST_F(RenderOrderScreenshotTest, RenderersInBandOrder) {
  auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
  cam->orthographicSize = 320;  // one unit a pixel
  cam->backgroundColor = Color(0.08f, 0.09f, 0.12f, 1);

  // Created first, drawn last: the upper band.
  Card("Upper", Color(0.95f, 0.75f, 0.2f, 1), {60, 40}, 140, SortOrderType::Upper, 0);
  Card("RoleFront", Color(0.85f, 0.25f, 0.3f, 1), {0, 100}, 140, SortOrderType::Role, RenderSortCtrl::GetSortByZ(80));
  Card("RoleBack", Color(0.3f, 0.45f, 0.9f, 1), {-60, 160}, 140, SortOrderType::Role, RenderSortCtrl::GetSortByZ(20));

  auto* ground = GameObject::Create("Ground");
  ground->AddComponent<MeshFilter>()->mesh = MeshFilter::Quad({320, 560});
  auto* mesh = ground->AddComponent<MeshRenderer>();
  auto material = std::make_shared<Material>(Shader::Find(ScrollTextureShader::ShaderName));
  material->SetMainTexture(Stripes());
  material->SetMainTextureScale({320.0f / 32, 560.0f / 32});
  mesh->SetSharedMaterial(material);
  ground->AddComponent<RenderSortCtrl>();  // Ground band, offset 0
  auto* scroll = ground->AddComponent<UVscroll>();
  scroll->scrollSpeedX = 2;
  scroll->scrollSpeedY = 0;

  auto* canvas = MakeCanvas();
  auto* panel = MakeRect("Overlay", canvas, {0, 0}, {1, 0}, {0, 40}, {-40, 60}, {0.5f, 0});
  panel->AddComponent<Image>()->SetColor(Color(0.1f, 0.1f, 0.1f, 0.85f));
  auto* label = MakeRect("Label", panel, {0, 0}, {1, 1}, {0, 0}, {-20, -10});
  auto* text = label->AddComponent<Text>();
  text->SetText("地面 < 角色 < 上层 < 界面");
  text->SetFontSize(24);
  text->SetColor(Color::white());
  text->SetAlignment(TextAnchor::MiddleCenter);

  Frames(10);
  const auto file = Shoot("render_order_bands.png");
  EXPECT_TRUE(std::filesystem::exists(file));

  // Screen centre is (180, 320); each card covers 140 x 140 around its position.
  const Color32 upper = Pixel(180 + 60, 320 + 40), roleFront = Pixel(180 + 0, 320 + 100 + 60),
                roleBack = Pixel(180 - 60 - 60, 320 + 160 + 20), groundPx = Pixel(20, 320);
  EXPECT_EQ(upper, Color32(Color(0.95f, 0.75f, 0.2f, 1)));      // above the role cards
  EXPECT_EQ(roleFront, Color32(Color(0.85f, 0.25f, 0.3f, 1)));  // above the card behind it
  EXPECT_EQ(roleBack, Color32(Color(0.3f, 0.45f, 0.9f, 1)));
  EXPECT_TRUE(groundPx == Color32(46, 110, 64, 255) || groundPx == Color32(92, 160, 96, 255));
  const Color32 underPanel = Pixel(30, 45);  // the overlay panel over the ground quad
  EXPECT_LT(underPanel.g, 40);
  EXPECT_NE(mesh->material()->mainTextureOffset(), Vector2(0, 0));  // scrolled, on the copy
  EXPECT_EQ(material->mainTextureOffset(), Vector2(0, 0));
}

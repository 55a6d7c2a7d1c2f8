// World renderers: per-renderer material copies, the scrolling-texture shader (full frame and on
// a mesh), draw order by layer rank, order and enabling order, and the renderer raycaster.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScrollTextureShader.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/RendererRaycaster.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

// Builds tiny worlds in which one world unit covers one pixel, draws a frame and compares exact
// pixels, draw materials or raycast hits with values worked out by hand. WorldFixture supplies the
// camera and the Square helper; a small fixture per topic picks the screen size and, for raycasts,
// adds a raycaster and an event system. A scene is changed first, then drawn with Frames, then
// read back. The shader table instead blits straight into a render texture and needs no world.
const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// 4 x 1, point-filtered: red, green, blue, white.
std::shared_ptr<Texture2D> Strip() {
  // Four different colours make a shift by one texel show in every column, and point filtering
  // keeps each pixel an exact texel colour, so the tests can compare for equality.
  auto tex = std::make_shared<Texture2D>(4, 1);
  tex->SetFilterMode(FilterMode::Point);
  tex->SetPixels32(std::vector<Color32>{kRed, kGreen, kBlue, kWhite});
  tex->Apply();
  return tex;
}

std::vector<Color32> Row(const RenderTexture& t) { return {t.pixels32().begin(), t.pixels32().end()}; }

// One world unit is one pixel: the camera's half height is half the screen's.
class WorldFixture : public testing_support::UIFixture {
 protected:
  WorldFixture(int w, int h) : UIFixture(w, h) {
    camera_ = GameObject::Create("Camera")->AddComponent<Camera>();
    camera_->orthographicSize = static_cast<float>(h) / 2;
    camera_->backgroundColor = Color::black();
  }
  // Four texels at one pixel per unit make a square of 4 x 4 units, centred on x by the middle
  // pivot. On a screen w pixels wide it fills columns w/2 + x - 2 to w/2 + x + 1: x = -2 on 12
  // columns gives 2 to 5.
  SpriteRenderer* Square(const char* name, Color c, float x, int layer, int order, float z = 0) {
    auto* sr = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(Texture2D::whiteTexture(), {0, 0, 4, 4}, {0.5f, 0.5f}, 1.0f);
    sr->color = c;
    sr->sortingLayerID = layer;
    sr->sortingOrder = order;
    sr->transform()->SetPosition({x, 0, z});
    return sr;
  }
  std::vector<Color32> ScreenRow(int y) {
    std::vector<Color32> row;
    for (int x = 0; x < screen().width(); ++x) row.push_back(Pixel(x, y));
    return row;
  }
  Camera* camera_;
};

class MaterialCopyTest : public WorldFixture {
 protected:
  // Eight columns hold two squares side by side: x = -2 fills 0 to 3 and x = 2 fills 4 to 7, so
  // one pixel from each tells which material it was drawn with.
  MaterialCopyTest() : WorldFixture(8, 8) {}
};

TEST_F(MaterialCopyTest, CopiesPerRendererLeaveTheSharedAssetUntouched) {
  auto a = std::make_shared<Material>(Shader::defaultUI());
  auto b = std::make_shared<Material>(Shader::defaultUI());
  auto* mine = Square("Mine", Color::white(), -2, 0, 1);
  auto* other = Square("Other", Color::white(), 2, 0, 1);
  mine->sharedMaterials = {a, nullptr, b};
  other->SetSharedMaterial(a);

  const auto copies = mine->materials();
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_NE(copies[0], a);
  EXPECT_EQ(copies[1], nullptr);  // an empty slot stays empty
  EXPECT_NE(copies[2], b);
  EXPECT_EQ(mine->materials()[0], copies[0]);  // made once
  copies[0]->SetColor(Color::red());
  EXPECT_EQ(a->color(), Color::white());
  Frames(1);
  EXPECT_EQ(Pixel(1, 4), kRed);    // this renderer draws its copy
  EXPECT_EQ(Pixel(5, 4), kWhite);  // the other still draws the asset

  // A replaced asset gets a fresh copy; until then the draw uses the new asset, not the stale copy.
  auto c = std::make_shared<Material>(Shader::defaultUI());
  c->SetColor(Color::blue());
  mine->SetSharedMaterial(c);
  EXPECT_EQ(mine->drawMaterial(0), c.get());
  Frames(1);
  EXPECT_EQ(Pixel(1, 4), kBlue);
  // Asking for the material is what makes the copy of c, with the colour c had by then. From here
  // on the draw takes the copy instead of c, as the next checks show.
  EXPECT_NE(mine->material(), c);
  EXPECT_EQ(mine->material()->color(), Color::blue());
  EXPECT_EQ(mine->drawMaterial(0), mine->material().get());
  EXPECT_EQ(mine->drawMaterial(7), nullptr);
}

TEST(ScrollTextureShader, QuarterOffsetMovesOneTexelWithRepeatWrap) {
  auto shader = Shader::Find(ScrollTextureShader::ShaderName);
  ASSERT_NE(shader, nullptr);
  auto tex = Strip();
  Material m(shader);
  RenderTexture dst(4, 1);
  struct Case {
    TextureWrapMode wrap;
    float offset;
    std::vector<Color32> expected;
  };
  // An offset counts whole texture widths, so on four texels 0.25 is one texel: column 0 then
  // shows texel 1, green. A negative offset goes the other way, -0.25 giving texel -1, which wraps
  // to 3, white. 5.25 is 21 texels, and 21 mod 4 is 1 again.
  const Case cases[] = {
      {TextureWrapMode::Repeat, 0, {kRed, kGreen, kBlue, kWhite}},
      {TextureWrapMode::Repeat, 0.25f, {kGreen, kBlue, kWhite, kRed}},
      {TextureWrapMode::Repeat, -0.25f, {kWhite, kRed, kGreen, kBlue}},
      {TextureWrapMode::Clamp, 0.25f, {kGreen, kBlue, kWhite, kRed}},  // repeats whatever the texture says
      {TextureWrapMode::Repeat, 5.25f, {kGreen, kBlue, kWhite, kRed}},
  };
  for (const Case& c : cases) {
    tex->SetWrapMode(c.wrap);
    m.SetMainTextureOffset({c.offset, 0});
    Graphics::Blit(*tex, dst, m);
    EXPECT_EQ(Row(dst), c.expected) << "offset " << c.offset;
  }
}

class ScrollMeshTest : public WorldFixture {
 protected:
  ScrollMeshTest() : WorldFixture(4, 2) {}
};

TEST_F(ScrollMeshTest, MeshWithScrolledMaterialMovesOneTexel) {
  auto* go = GameObject::Create("Quad");
  go->AddComponent<MeshFilter>()->mesh = MeshFilter::Quad({4, 2});
  auto* renderer = go->AddComponent<MeshRenderer>();
  auto material = std::make_shared<Material>(Shader::Find(ScrollTextureShader::ShaderName));
  auto tex = Strip();
  tex->SetWrapMode(TextureWrapMode::Clamp);
  material->SetMainTexture(tex);
  renderer->SetSharedMaterial(material);
  Frames(1);
  EXPECT_EQ(ScreenRow(0), (std::vector<Color32>{kRed, kGreen, kBlue, kWhite}));
  // The offset is set on this renderer's own copy, so the shared asset must still read 0, 0 at the
  // end.
  renderer->material()->SetMainTextureOffset({0.25f, 0});
  Frames(1);
  EXPECT_EQ(ScreenRow(0), (std::vector<Color32>{kGreen, kBlue, kWhite, kRed}));
  EXPECT_EQ(ScreenRow(1), ScreenRow(0));
  EXPECT_EQ(material->mainTextureOffset(), Vector2(0, 0));
}

TEST_F(ScrollMeshTest, WithoutMainTextureTheSpriteTextureIsDrawn) {
  auto* sr = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  // Two units to a texel make the sprite 8 units wide, but the screen shows only the middle 4:
  // columns 2 to 5 of the sprite, which are texels 1 and 2, two pixels each.
  sr->sprite = Sprite::Create(Strip(), {0, 0, 4, 1}, {0.5f, 0.5f}, 0.5f);  // 8 x 2 units
  sr->SetSharedMaterial(std::make_shared<Material>(Shader::Find(ScrollTextureShader::ShaderName)));
  Frames(1);
  EXPECT_EQ(ScreenRow(0), (std::vector<Color32>{kGreen, kGreen, kBlue, kBlue}));
}

class DrawOrderTest : public WorldFixture {
 protected:
  DrawOrderTest() : WorldFixture(12, 4) {}
};

TEST_F(DrawOrderTest, OverlappingRenderersDrawByLayerRankThenOrder) {
  // Added in the opposite order of their ranks: the rank decides, not the id.
  const int back = SortingLayer::Add("Top", 5);
  const int front = SortingLayer::Add("Low", 1);
  ASSERT_LT(back, front);
  Square("A", Color::red(), -2, back, 0);     // screen x 2..5
  Square("B", Color::green(), 0, front, 10);  // 4..7
  Square("C", Color::blue(), 2, front, 20);   // 6..9
  Frames(1);
  // Rank 1 is drawn before rank 5, so the sequence is B, C, A although A has the lowest order. A
  // covers B in columns 4 and 5, C covers B in 6 and 7, and no green is left.
  const std::vector<Color32> expected{{0, 0, 0, 255}, {0, 0, 0, 255}, kRed,  kRed,  kRed,           kRed,
                                      kBlue,          kBlue,          kBlue, kBlue, {0, 0, 0, 255}, {0, 0, 0, 255}};
  EXPECT_EQ(ScreenRow(2), expected);
  EXPECT_EQ(SortingLayer::GetLayerValueFromID(back), 5);
  EXPECT_EQ(SortingLayer::GetLayerValueFromID(99), 0);
  EXPECT_EQ(SortingLayer::Add("Top"), back);  // known name: same id, rank kept
  EXPECT_EQ(SortingLayer::GetLayerValueFromID(back), 5);
  EXPECT_EQ(SortingLayer::GetLayerValueFromID(SortingLayer::Add("Later")), 6);  // after every rank
}

TEST_F(DrawOrderTest, EqualRankAndOrderDrawInEnablingOrder) {
  auto* first = Square("First", Color::red(), 0, 0, 3);
  Square("Second", Color::green(), 0, 0, 3);
  Frames(1);
  EXPECT_EQ(Pixel(6, 2), kGreen);
  // Switching the renderer off and on moves it to the end of the enabling order, so it now paints
  // over the second one, which fills the same pixels.
  first->SetEnabled(false);
  first->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Pixel(6, 2), kRed);
}

class RendererRaycastTest : public WorldFixture {
 protected:
  RendererRaycastTest() : WorldFixture(12, 4) {
    camera_->gameObject()->AddComponent<RendererRaycaster>();
    events_ = MakeEventSystem();
  }
  std::vector<std::string> HitNames(Vector2 at) {
    PointerEventData d;
    d.position = at;
    std::vector<RaycastResult> hits;
    events_->RaycastAll(d, hits);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.gameObject->name());
    return names;
  }
  EventSystem* events_;
};

TEST_F(RendererRaycastTest, NearestFirstThenTopmostAndGraphicsBeforeWorldObjects) {
  // Far fills columns 3 to 6 and the two near squares 5 to 8, so a point at 5.5 meets all three,
  // 3.5 only Far and 0.5 none. Far has the highest sorting order and still comes last: distance is
  // compared first, and the order only splits the two squares at z = 2.
  Square("Far", Color::red(), -1, 0, 50, 5);
  Square("Near", Color::green(), 1, 0, 0, 2);
  Square("NearOnTop", Color::blue(), 1, 0, 1, 2);
  EXPECT_EQ(HitNames({5.5f, 2}), (std::vector<std::string>{"NearOnTop", "Near", "Far"}));
  EXPECT_EQ(HitNames({3.5f, 2}), (std::vector<std::string>{"Far"}));
  EXPECT_TRUE(HitNames({0.5f, 2}).empty());

  auto* canvas = MakeCanvas();
  MakeBox("Panel", canvas, {0, 0}, {12, 4})->AddComponent<Image>();
  EXPECT_EQ(HitNames({5.5f, 2}), (std::vector<std::string>{"Panel", "NearOnTop", "Near", "Far"}));
}

TEST_F(RendererRaycastTest, EventTriggerOnWorldObjectReceivesPointerEvents) {
  auto* sr = Square("Target", Color::white(), 0, 0, 0);
  auto* trigger = sr->gameObject()->AddComponent<EventTrigger>();
  std::vector<std::string> got;
  for (auto kind : {EventTriggerType::PointerDown, EventTriggerType::PointerUp, EventTriggerType::PointerClick}) {
    // The reference stays valid because nothing is added to the list again until the next turn of
    // the loop, which takes a new one.
    auto& entry = trigger->triggers.emplace_back();
    entry.eventID = kind;
    entry.callback.AddListener([&got, kind](PointerEventData& d) {
      got.push_back(std::to_string(static_cast<int>(kind)));
      EXPECT_NE(d.pressEventCamera(), nullptr);
    });
  }
  events_->InjectClick({6, 2});
  // The numbers are the enum values of down, up and click, so the list checks both that each
  // arrived once and that they came in this order.
  EXPECT_EQ(got, (std::vector<std::string>{"2", "3", "4"}));
  got.clear();
  events_->InjectClick({1, 2});  // outside the sprite's bounds
  EXPECT_TRUE(got.empty());
}

}  // namespace

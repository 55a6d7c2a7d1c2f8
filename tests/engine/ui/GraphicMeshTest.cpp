// Meshes of graphics: the vertex builder's forms, image types, sprite coordinates, rebuilds only
// when dirty, and mesh modifiers in component order.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/effects/BaseMeshEffect.h"
#include "engine/ui/effects/Shadow.h"
#include "support/MeshArea.h"
#include "support/UIFixture.h"

using namespace engine;
using testing_support::MeshArea;
using testing_support::UIFixture;

namespace {

// Builds meshes from vertices, sprites and images and checks their positions, UVs, colours and
// counts against values worked out by hand. The first two tests need no scene: they use the vertex
// builder and sprite creation directly. The others put images on a canvas, change a property and
// run a frame, because the mesh is regenerated in the frame's update and not in the setter. The
// rebuild count of that update shows whether a change was noticed, and recording effects show what
// the mesh looked like at their place in the modifier chain.
UIVertex Vert(float x, float y) {
  UIVertex v;
  v.position = {x, y, 0};
  return v;
}

// Notes when it ran and how many vertices had reached it. It leaves the mesh unchanged, so it can
// be placed between real effects without affecting them.
class Recorder : public BaseMeshEffect {
 public:
  std::string_view TypeName() const override { return "Recorder"; }
  void ModifyMesh(VertexHelper& vh) override {
    order->push_back(tag);
    seenVerts = vh.currentVertCount();
  }
  // Has to point at a live vector before the first frame that builds the mesh, as ModifyMesh uses
  // it without a null check.
  std::vector<int>* order = nullptr;
  int tag = 0;
  // Stays -1 until ModifyMesh has run, which tells "not called" from "called with an empty mesh".
  int seenVerts = -1;
};

class GraphicMeshTest : public UIFixture {
 protected:
  GraphicMeshTest() {
    canvas_ = MakeCanvas();
    // Gets the canvas's own first frame out of the way before a test adds images and counts
    // rebuilds.
    Frames(1);
  }
  // Without a sprite the image is drawn as a plain white quad. It sits at the canvas centre, and
  // its mesh is centred on its own origin, so a width of 40 gives x -20..20.
  Image* MakeImage(Vector2 size, std::shared_ptr<Sprite> sprite = nullptr) {
    auto* img = MakeBox("Image", canvas_, {}, size)->AddComponent<Image>();
    img->SetSprite(std::move(sprite));
    return img;
  }
  // Counts the rebuilds of the latest update, not a running total, so it must be read before
  // another frame is run.
  int Rebuilds() { return CanvasUpdateRegistry::Get(player()).lastMeshRebuilds(); }
  GameObject* canvas_;
};

}  // namespace

TEST(VertexHelperForms, QuadsStreamsAndTriangleLists) {
  VertexHelper vh;
  // The corners run bottom-left, top-left, top-right, bottom-right. Each quad becomes triangles 0,
  // 1, 2 and 2, 3, 0, and the second quad's indices are shifted by the 4 vertices already there.
  UIVertex quad[4] = {Vert(0, 0), Vert(0, 1), Vert(1, 1), Vert(1, 0)};
  vh.AddUIVertexQuad(quad);
  vh.AddUIVertexQuad(quad);
  EXPECT_EQ(vh.currentVertCount(), 8);
  EXPECT_EQ(std::vector<std::uint32_t>(vh.indices().begin(), vh.indices().end()),
            (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));

  std::vector<UIVertex> stream;
  // The stream form writes out one vertex per index, so two quads with 8 shared vertices become 2
  // x 6 = 12.
  vh.GetUIVertexStream(stream);
  ASSERT_EQ(stream.size(), 12u);
  EXPECT_EQ(stream[3].position, Vector3(1, 1, 0));  // second triangle starts at vertex 2
  EXPECT_EQ(stream[5].position, Vector3(0, 0, 0));

  VertexHelper back;
  back.AddUIVertexTriangleStream(stream);
  // Reading a stream back does not merge equal vertices: 12 come in, and 12 vertices with 12
  // indices result.
  EXPECT_EQ(back.currentVertCount(), 12);
  EXPECT_EQ(back.currentIndexCount(), 12);

  // Appended streams index relative to their own block; 32-bit indices beyond 65535 hold.
  VertexHelper big;
  // Adds vertices without indices, so the three indices appended below are the only ones in the
  // mesh.
  for (int i = 0; i < 70000; ++i) big.AddVert({static_cast<float>(i), 0, 0}, Color32(1, 2, 3, 4), {});
  UIVertex tri[3] = {Vert(0, 0), Vert(1, 0), Vert(0, 1)};
  std::uint32_t idx[3] = {0, 1, 2};
  big.AddUIVertexStream(tri, idx);
  // Local index 2 plus the 70000 vertices before it is 70002. Cut to 16 bits it would be 4466 and
  // point at a wrong vertex.
  EXPECT_EQ(big.indices().back(), 70002u);

  Mesh mesh;
  big.FillMesh(mesh);
  EXPECT_EQ(mesh.vertexCount(), 70003);
  EXPECT_EQ(mesh.colors32[5], Color32(1, 2, 3, 4));
  EXPECT_EQ(mesh.triangles.size(), 3u);
  VertexHelper fromMesh(mesh);
  EXPECT_EQ(fromMesh.currentVertCount(), 70003);
  EXPECT_EQ(fromMesh.indices()[2], 70002u);
}

TEST(SpriteCoordinates, OuterInnerUvsPaddingAndBadInput) {
  auto tex = std::make_shared<Texture2D>(100, 50);
  // The border is given as left, bottom, right, top. The outer UVs are the rectangle's edges over
  // the texture size: x 10/100 to 50/100, y 5/50 to 25/50. The inner ones move in by the border: x
  // 14/100 to 44/100, y 7/50 to 17/50.
  auto s = Sprite::Create(tex, {10, 5, 40, 20}, {0.5f, 0.5f}, 100, {4, 2, 6, 8});
  ASSERT_TRUE(s);
  Vector4 outer = s->outerUV(), inner = s->innerUV();
  EXPECT_FLOAT_EQ(outer.x, 0.1f);
  EXPECT_FLOAT_EQ(outer.y, 0.1f);
  EXPECT_FLOAT_EQ(outer.z, 0.5f);
  EXPECT_FLOAT_EQ(outer.w, 0.5f);
  EXPECT_FLOAT_EQ(inner.x, 0.14f);
  EXPECT_FLOAT_EQ(inner.y, 0.14f);
  EXPECT_FLOAT_EQ(inner.z, 0.44f);
  EXPECT_FLOAT_EQ(inner.w, 0.34f);
  EXPECT_EQ(s->padding(), Vector4());
  // The pivot goes in as a fraction of the rectangle and comes out in pixels: half of 40 x 20.
  // Bounds are in units: 40 px at 100 per unit is 0.4.
  EXPECT_EQ(s->pivot(), Vector2(20, 10));
  EXPECT_FLOAT_EQ(s->bounds().width, 0.4f);

  // A trimmed sprite: its pixels occupy a smaller texture rectangle, 3 px in from the left and 1 up.
  Sprite::Packing packing{{50, 0, 30, 15}, {3, 1}};
  auto packed = Sprite::Create(tex, {0, 0, 36, 20}, {0.5f, 0.5f}, 100, {}, packing);
  ASSERT_TRUE(packed);
  // Padding is what the packed pixels leave free of the 36 x 20 sprite: left 3, bottom 1, right 36
  // - 3 - 30 = 3, top 20 - 1 - 15 = 4. The UVs below follow the packed rectangle, 50/100 to
  // 80/100.
  EXPECT_EQ(packed->padding(), Vector4(3, 1, 3, 4));
  EXPECT_FLOAT_EQ(packed->outerUV().x, 0.5f);
  EXPECT_FLOAT_EQ(packed->outerUV().z, 0.8f);

  testing_support::LogCapture log;
  EXPECT_EQ(Sprite::Create(nullptr, {0, 0, 1, 1}, {}), nullptr);
  // The right edge would be at 90 + 20 = 110 in a texture 100 px wide.
  EXPECT_EQ(Sprite::Create(tex, {90, 0, 20, 10}, {}), nullptr);                    // outside the texture
  EXPECT_EQ(Sprite::Create(tex, {0, 0, 10, 10}, {}, 0), nullptr);                  // no pixels per unit
  // Left and right borders add up to 12 px, more than the 10 px width.
  EXPECT_EQ(Sprite::Create(tex, {0, 0, 10, 10}, {}, 100, {6, 0, 6, 0}), nullptr);  // borders overlap
  EXPECT_EQ(log.Count(""), 4);
}

TEST_F(GraphicMeshTest, SimpleImageAndDefaultWhiteTexture) {
  auto* plain = MakeImage({40, 20});
  Frames(1);
  EXPECT_EQ(plain->mainTexture(), Texture2D::whiteTexture());
  EXPECT_EQ(plain->material(), Material::defaultUIMaterial());
  EXPECT_FALSE(plain->hasOwnMaterial());
  ASSERT_EQ(plain->meshVertices().size(), 4u);
  // Bottom-left, top-left, top-right, bottom-right with UVs to match.
  EXPECT_EQ(plain->meshVertices()[0].position, Vector3(-20, -10, 0));
  EXPECT_EQ(plain->meshVertices()[1].position, Vector3(-20, 10, 0));
  EXPECT_EQ(plain->meshVertices()[2].uv0, Vector2(1, 1));
  EXPECT_EQ(plain->meshVertices()[3].uv0, Vector2(1, 0));

  auto tex = std::make_shared<Texture2D>(100, 50);
  auto* img = MakeImage({40, 20}, Sprite::Create(tex, {10, 5, 40, 20}, {0.5f, 0.5f}));
  img->SetColor({1, 0, 0, 0.5f});
  auto own = std::make_shared<Material>(Shader::Find("UI/Default"));
  img->SetMaterial(own);
  Frames(1);
  EXPECT_EQ(img->mainTexture(), tex);
  EXPECT_EQ(img->material(), own);
  EXPECT_EQ(img->meshVertices()[0].uv0, Vector2(0.1f, 0.1f));
  EXPECT_EQ(img->meshVertices()[2].uv0, Vector2(0.5f, 0.5f));
  // Half alpha is 127.5 of 255 and is rounded up to 128.
  EXPECT_EQ(img->meshVertices()[0].color, Color32(255, 0, 0, 128));

  // The override sprite wins while it is set.
  auto other = std::make_shared<Texture2D>(8, 8);
  img->SetOverrideSprite(Sprite::Create(other, {0, 0, 8, 8}, {0.5f, 0.5f}));
  // The texture is looked up when asked for, so setting or clearing the override shows without
  // running a frame.
  EXPECT_EQ(img->mainTexture(), other);
  img->SetOverrideSprite(nullptr);
  EXPECT_EQ(img->mainTexture(), tex);
}

TEST_F(GraphicMeshTest, SlicedImageKeepsBordersAndOptionallyDropsTheCentre) {
  auto tex = std::make_shared<Texture2D>(30, 30);
  auto* img = MakeImage({100, 60}, Sprite::Create(tex, {0, 0, 30, 30}, {0.5f, 0.5f}, 100, {10, 10, 10, 10}));
  img->SetType(Image::Type::Sliced);
  Frames(1);
  // Nine quads with four vertices each; corners are not shared between neighbouring quads.
  // Dropping the centre later leaves 8 x 4 = 32.
  ASSERT_EQ(img->meshVertices().size(), 36u);
  // The first column's first quad is the bottom-left corner: 10 x 10 units, UVs 0..1/3.
  EXPECT_EQ(img->meshVertices()[0].position, Vector3(-50, -30, 0));
  EXPECT_EQ(img->meshVertices()[2].position, Vector3(-40, -20, 0));
  EXPECT_NEAR(img->meshVertices()[2].uv0.x, 1.0f / 3, 1e-6f);
  EXPECT_FLOAT_EQ(MeshArea(*img), 100 * 60);
  img->SetFillCenter(false);
  Frames(1);
  EXPECT_EQ(img->meshVertices().size(), 32u);
  // The 10-unit borders leave a centre of 100 - 20 by 60 - 20, which is the part that disappears.
  EXPECT_FLOAT_EQ(MeshArea(*img), 100 * 60 - 80 * 40);
  // Smaller than its borders: they shrink in proportion and still cover the rectangle.
  img->SetFillCenter(true);
  // Opposite borders need 10 + 10 = 20 but only 10 is available, so each is halved to 5.
  img->rectTransform()->SetSizeDelta({10, 10});
  Frames(1);
  EXPECT_FLOAT_EQ(MeshArea(*img), 100);
}

TEST_F(GraphicMeshTest, TiledImageRepeatsAndCutsTheLastTile) {
  auto tex = std::make_shared<Texture2D>(10, 10);
  auto* img = MakeImage({25, 10}, Sprite::Create(tex, {0, 0, 10, 10}, {0.5f, 0.5f}));
  img->SetType(Image::Type::Tiled);
  Frames(1);
  // 25 / 10 is 2.5, rounded up to three quads. They start at x -12.5, -2.5 and 7.5, and the last
  // is cut at the image's edge at 12.5, which also cuts its UV.
  ASSERT_EQ(img->meshVertices().size(), 12u);  // three tiles
  EXPECT_FLOAT_EQ(img->meshVertices()[4].position.x, -2.5f);
  EXPECT_FLOAT_EQ(img->meshVertices()[8].position.x, 7.5f);
  EXPECT_FLOAT_EQ(img->meshVertices()[10].position.x, 12.5f);
  EXPECT_FLOAT_EQ(img->meshVertices()[10].uv0.x, 0.5f);  // half a tile
  EXPECT_FLOAT_EQ(MeshArea(*img), 250);
}

TEST_F(GraphicMeshTest, FilledImageCoversItsFillAmount) {
  auto tex = std::make_shared<Texture2D>(10, 10);
  auto* img = MakeImage({40, 40}, Sprite::Create(tex, {0, 0, 10, 10}, {0.5f, 0.5f}));
  img->SetType(Image::Type::Filled);
  img->SetFillMethod(Image::FillMethod::Horizontal);
  img->SetFillAmount(0.25f);
  Frames(1);
  ASSERT_EQ(img->meshVertices().size(), 4u);
  // A quarter of the 40 units is 10, so the fill ends at -20 + 10 = -10. The UV is cut by the same
  // fraction, which crops the sprite instead of squeezing it.
  EXPECT_FLOAT_EQ(img->meshVertices()[2].position.x, -10);
  EXPECT_FLOAT_EQ(img->meshVertices()[2].uv0.x, 0.25f);
  img->SetFillOrigin(1);  // from the right
  Frames(1);
  // Filled from the right, the quad starts at 20 - 10 = 10, and its UV starts at 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(img->meshVertices()[0].position.x, 10);
  EXPECT_FLOAT_EQ(img->meshVertices()[0].uv0.x, 0.75f);

  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float xSign, ySign;  // which side of the centre the filled part lies on (0: both)
  };
  const Case cases[] = {
      {Image::FillMethod::Radial360, 0, true, 0.25f, -1, -1},  // from the bottom, clockwise: bottom-left
      {Image::FillMethod::Radial360, 0, false, 0.25f, 1, -1},  // anticlockwise: bottom-right
      {Image::FillMethod::Radial360, 2, true, 0.5f, 1, 0},     // from the top, clockwise: right half
      {Image::FillMethod::Radial180, 0, true, 0.5f, -1, 0},    // half-disc on the bottom edge
      {Image::FillMethod::Vertical, 0, true, 0.5f, 0, -1},
  };
  // The cases share one image, so each sets all four fill properties; otherwise a value from the
  // case before would remain.
  for (const auto& c : cases) {
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillClockwise(c.clockwise);
    img->SetFillAmount(c.amount);
    Frames(1);
    SCOPED_TRACE(static_cast<int>(c.method) * 100 + c.origin * 10 + c.clockwise);
    // Area and side are checked together: a quarter fill must cover 400 of the 1600 square units,
    // and the sign tests below make sure it is the right quarter.
    EXPECT_NEAR(MeshArea(*img), 1600 * c.amount, 1e-2f);
    for (const auto& v : img->meshVertices()) {
      if (c.xSign != 0) {
        EXPECT_GE(v.position.x * c.xSign, -0.001f) << v.position.x;
      }
      if (c.ySign != 0) {
        EXPECT_GE(v.position.y * c.ySign, -0.001f) << v.position.y;
      }
    }
  }
  img->SetFillAmount(0);
  Frames(1);
  // A fill of zero produces no vertices at all, not a quad of zero width.
  EXPECT_TRUE(img->meshVertices().empty());
  img->SetFillAmount(7);  // clamped
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
}

TEST_F(GraphicMeshTest, NativeSizeFollowsSpritePixelsPerUnit) {
  auto tex = std::make_shared<Texture2D>(64, 32);
  auto* img = MakeImage({10, 10}, Sprite::Create(tex, {0, 0, 64, 32}, {0.5f, 0.5f}, 100));
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(64, 32));
  img->SetSprite(Sprite::Create(tex, {0, 0, 64, 32}, {0.5f, 0.5f}, 200));
  img->SetNativeSize();
  // Native size is pixels divided by the sprite's pixels per unit over the canvas's reference
  // value: 64 / (200 / 100) = 32. With the reference at 50 below, it is 64 / (200 / 50) = 16.
  EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(32, 16));
  canvas_->GetComponent<Canvas>()->referencePixelsPerUnit = 50;
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(16, 8));
  EXPECT_FLOAT_EQ(img->preferredWidth(), 16);
  // Already native: nothing to rebuild; stretched anchors collapse and rebuild.
  Frames(1);
  img->SetNativeSize();
  EXPECT_FALSE(img->verticesDirty());
  img->rectTransform()->SetAnchorMax({1, 1});
  // This frame clears the dirty state left by the anchor change, so the flag checked below can
  // come only from SetNativeSize.
  Frames(1);
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->anchorMax(), img->rectTransform()->anchorMin());
  EXPECT_TRUE(img->verticesDirty());
}

TEST_F(GraphicMeshTest, AlphaHitTestThresholdRejectsClearPixels) {
  auto* img = MakeImage({64, 32}, Sprite::Create(HalfClearTexture(), {0, 0, 64, 32}, {0.5f, 0.5f}));
  Frames(1);
  // The image spans screen x 68..132; its left half is transparent.
  EXPECT_TRUE(img->Raycast({80, 50}, nullptr));
  img->alphaHitTestMinimumThreshold = 0.5f;
  EXPECT_FALSE(img->Raycast({80, 50}, nullptr));
  EXPECT_TRUE(img->Raycast({120, 50}, nullptr));
  EXPECT_FALSE(img->Raycast({150, 50}, nullptr));  // outside the rectangle
}

TEST_F(GraphicMeshTest, MeshesRebuildOnlyWhenTheirInputsChange) {
  auto* a = MakeImage({10, 10});
  auto* b = MakeImage({10, 10});
  Frames(1);
  EXPECT_EQ(Rebuilds(), 2);
  Frames(1);
  EXPECT_EQ(Rebuilds(), 0);
  a->SetColor(a->color());  // same value: nothing to do
  a->SetFillAmount(1);
  Frames(1);
  EXPECT_EQ(Rebuilds(), 0);
  // The first change marks the mesh dirty, and the frame's update builds it once from the latest
  // colour, green.
  a->SetColor(Color::red());
  a->SetColor(Color::green());  // twice in a frame: one rebuild
  Frames(1);
  EXPECT_EQ(Rebuilds(), 1);
  EXPECT_EQ(a->meshVertices()[0].color, Color32(0, 255, 0, 255));
  b->rectTransform()->SetSizeDelta({20, 10});  // a resize dirties the mesh
  Frames(1);
  EXPECT_EQ(Rebuilds(), 1);
  // Vertex positions are relative to the image's own rectangle, so moving it leaves them valid,
  // whereas a resize does not.
  b->rectTransform()->SetAnchoredPosition({5, 5});  // a move does not
  Frames(1);
  EXPECT_EQ(Rebuilds(), 0);
  b->gameObject()->SetActive(false);
  // Changed while inactive: the colour is stored at once, but the mesh must catch up when the
  // object is shown again.
  b->SetColor(Color::blue());
  Frames(1);
  EXPECT_EQ(Rebuilds(), 0);  // inactive graphics wait ...
  b->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(Rebuilds(), 1);  // ... until they are shown again
  EXPECT_EQ(b->meshVertices()[0].color, Color32(0, 0, 255, 255));
}

TEST_F(GraphicMeshTest, MeshModifiersRunInComponentOrderAndShadowDrawsFirst) {
  auto* img = MakeImage({10, 10});
  std::vector<int> order;
  auto* first = img->gameObject()->AddComponent<Recorder>();
  first->order = &order;
  first->tag = 1;
  // Added between the two recorders, so the first sees the plain quad and the second sees the
  // shadow's output.
  auto* shadow = img->gameObject()->AddComponent<Shadow>();
  shadow->SetEffectDistance({2, -3});
  auto* last = img->gameObject()->AddComponent<Recorder>();
  last->order = &order;
  last->tag = 2;
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(first->seenVerts, 4);
  // The shadow works on the triangle-list form: six vertices become twelve.
  EXPECT_EQ(last->seenVerts, 12);
  const auto& v = img->meshVertices();
  ASSERT_EQ(v.size(), 12u);
  // The quad's bottom-left corner (-5, -5) moved by (2, -3). The copy comes first in the list so
  // that the original is drawn over it.
  EXPECT_EQ(v[0].position, Vector3(-3, -8, 0));  // shadow copy first, offset
  EXPECT_EQ(v[0].color, Color32(0, 0, 0, 128));
  EXPECT_EQ(v[6].position, Vector3(-5, -5, 0));  // then the original
  EXPECT_EQ(v[6].color, Color32(255, 255, 255, 255));
  EXPECT_EQ(img->meshIndices().size(), 12u);
  // A disabled effect leaves the mesh alone.
  order.clear();
  // Disabling the effect makes the mesh dirty by itself, and the next frame builds it from the
  // plain four-vertex quad again.
  shadow->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(img->meshVertices().size(), 4u);
}

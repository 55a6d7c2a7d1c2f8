// Hit tests of the custom images: the even-odd polygon test, the alpha test through the event
// system's raycast, the collider-shaped zone image and its camera, and the collider scaler.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/RaycastResult.h"
#include "support/UIFixture.h"
#include "ui/graphics/AlphaTestRaycasterImage.h"
#include "ui/graphics/UGUIPolygonCollider.h"
#include "ui/graphics/WorldMapZoneImage.h"

using namespace engine;

namespace {

using Polygon = std::vector<Vector2>;

// The polygon test is called as a static function on bare points, so no canvas, camera or layout
// has a part in these results.
TEST(WorldMapZoneContains, EvenOddRuleCountsLeftAndBottomEdgesOnly) {
  const Polygon square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // A U shape: the notch between x = 1 and 2 reaches down to y = 1.
  const Polygon notched{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  // Holds the polygon by reference: square and notched are locals declared above the table, so
  // they outlive it.
  struct Case {
    const char* what;
    const Polygon& polygon;
    Vector2 point;
    bool inside;
  };
  // In the U, a ray going right from (0.5, 2) crosses the edges at x = 1, 2 and 3, an odd count,
  // so the point is inside; from (1.5, 2) it crosses x = 2 and 3, an even count, so it is outside.
  // The notch's floor is a top edge of the solid part below it, so (1.5, 1) misses just as (0.5,
  // 1) does on the square.
  const Case cases[] = {
      {"centre", square, {0.5f, 0.5f}, true},
      {"right of the square", square, {1.5f, 0.5f}, false},
      {"on the left edge", square, {0, 0.5f}, true},
      {"on the right edge", square, {1, 0.5f}, false},
      {"on the bottom edge", square, {0.5f, 0}, true},
      {"on the top edge", square, {0.5f, 1}, false},
      {"left arm", notched, {0.5f, 2}, true},
      {"in the notch", notched, {1.5f, 2}, false},
      {"under the notch", notched, {1.5f, 0.5f}, true},
      {"right arm", notched, {2.5f, 2.5f}, true},
      {"above the notch's floor", notched, {1.5f, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WorldMapZoneImage::Contains(c.polygon, c.point), c.inside);
  }
  // Fewer than three points enclose no area. The probes lie on the shapes themselves, (0.5, 0.5)
  // being the lone point and the middle of the segment and (0, 0) the segment's end, so a test
  // that counted vertices or lines as inside would fail here.
  for (const Polygon& few : {Polygon{}, Polygon{{0.5f, 0.5f}}, Polygon{{0, 0}, {1, 1}}}) {
    SCOPED_TRACE(few.size());
    EXPECT_FALSE(WorldMapZoneImage::Contains(few, {0.5f, 0.5f}));
    EXPECT_FALSE(WorldMapZoneImage::Contains(few, {0, 0}));
  }
}

class HitTestImages : public testing_support::UIFixture {
 protected:
  // The screen's centre is (100, 50), which is why the tests write their points as 100 plus an x
  // offset and 50 plus a y offset.
  HitTestImages() : UIFixture(200, 100) {
    canvas_ = MakeCanvas();
    events_ = MakeEventSystem();
  }
  // MyUICamera is static, so a camera left in it by one test would change how the zone images of
  // the next one convert points.
  void TearDown() override { WorldMapZoneImage::MyUICamera.reset(); }

  // The names of the objects the event system's raycast finds at a screen point.
  std::vector<std::string> Hits(Vector2 at) {
    PointerEventData data;
    data.position = at;
    std::vector<RaycastResult> results;
    events_->RaycastAll(data, results);
    std::vector<std::string> names;
    for (const RaycastResult& r : results) names.push_back(r.gameObject->name());
    return names;
  }
  // Compares names only, so other objects at the point do no harm, but two live objects of the
  // same name cannot be told apart.
  bool Hit(Vector2 at, const std::string& name) {
    for (const std::string& hit : Hits(at))
      if (hit == name) return true;
    return false;
  }

  // A texture `columns` × 4 whose column x has alpha alphas[x] (255 past the list).
  static std::shared_ptr<Texture2D> ColumnTexture(int columns, std::vector<std::uint8_t> alphas) {
    auto texture = std::make_shared<Texture2D>(columns, 4);
    // Starts fully opaque, so columns past the list keep 255. The loop also stops at the texture's
    // width, so a list that is too long cannot spill into the next row.
    std::vector<Color32> pixels(static_cast<std::size_t>(columns) * 4, Color32(255, 255, 255, 255));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < columns && x < static_cast<int>(alphas.size()); ++x) pixels[y * columns + x].a = alphas[x];
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
  }

  GameObject* canvas_;
  EventSystem* events_;
};

// A 4 × 4 sprite drawn 40 × 40 at the screen's centre (100, 50): pixel x = round(2 + dx / 10), dx
// measured from the image's centre, rounded half to even. Column 1 is clear, column 3 has the
// threshold's alpha exactly; the texture goes on to the right with opaque columns of another
// sprite, which a point past the sprite must never read.
TEST_F(HitTestImages, AlphaTestThroughTheEventSystemRoundsHalfToEvenAndStaysInsideTheSprite) {
  // Columns 0 to 3 belong to the sprite; 4 to 7 are opaque, so reading past the sprite's right
  // edge would turn an expected miss into a hit.
  const auto texture = ColumnTexture(8, {255, 0, 255, 128});
  const auto sprite = Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f});
  ASSERT_TRUE(sprite);
  struct Case {
    float dx;
    bool hit;
    const char* why;
  };
  const Case cases[] = {
      {-20, true, "left edge: pixel 0"},
      {-15, true, "2 - 1.5 = 0.5 rounds to 0, not 1"},
      {-10, false, "pixel 1 is clear"},
      {-5, true, "1.5 rounds to 2, not 1"},
      {0, true, "pixel 2"},
      {5, true, "2.5 rounds to 2, not 3"},
      {10, false, "pixel 3: alpha equal to the threshold misses"},
      {16, false, "3.6 rounds to 4, past the sprite: the neighbour's opaque column is not read"},
  };
  // The same screen area with the pivot at the centre and at the lower-left corner.
  for (Vector2 pivot : {Vector2{0.5f, 0.5f}, Vector2{0, 0}}) {
    // The offset cancels the pivot: for pivot (0, 0) it is (-20, -20), so the rectangle still
    // spans x 80 to 120 and y 30 to 70, and the same points must give the same answers.
    auto* go = MakeRect("Alpha", canvas_, {0.5f, 0.5f}, {0.5f, 0.5f}, {(pivot.x - 0.5f) * 40, (pivot.y - 0.5f) * 40},
                        {40, 40}, pivot);
    auto* image = go->AddComponent<AlphaTestRaycasterImage>();
    image->SetSprite(sprite);
    // Read back from column 3 rather than written as a decimal, so the threshold and the pixel's
    // alpha are equal to the last bit.
    image->alphaHitTestMinimumThreshold = texture->GetPixel(3, 0).a;
    Frames(1);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.why) + ", pivot x " + std::to_string(pivot.x));
      EXPECT_EQ(Hit({100 + c.dx, 50}, "Alpha"), c.hit);
    }
    SCOPED_TRACE("the top row is the sprite's last: 2 + 1.6 rounds to 4, past it");
    // Vertically, 14 / 10 gives 2 + 1.4 = 3.4, which rounds to row 3, the last one; x stays on the
    // opaque pixel 2, so the row alone decides.
    EXPECT_TRUE(Hit({100, 50 + 14}, "Alpha"));
    EXPECT_FALSE(Hit({100, 50 + 16}, "Alpha"));
    // Removed at once, or the next pivot's checks could be answered by this image, which has the
    // same name and place.
    GameObject::DestroyImmediate(go);
  }
}

TEST_F(HitTestImages, AlphaTestWithoutSpriteZeroSizeOrUnreadableTexture) {
  auto* go = MakeBox("Alpha", canvas_, {0, 0}, {40, 40});
  auto* image = go->AddComponent<AlphaTestRaycasterImage>();
  image->alphaHitTestMinimumThreshold = 0.5f;
  Frames(1);
  EXPECT_TRUE(Hit({85, 40}, "Alpha")) << "without a sprite every point hits";

  // Clear in all columns, so with the threshold of 0.5 set above, the centre that would hit
  // without a sprite now misses.
  auto texture = ColumnTexture(4, {0, 0, 0, 0});
  image->SetSprite(Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}));
  Frames(1);
  EXPECT_FALSE(Hit({100, 50}, "Alpha"));

  // Gives up the pixel data the alpha test reads, while the sprite stays assigned.
  texture->Apply(false, /*makeNoLongerReadable=*/true);
  log_.Clear();
  // When the alpha cannot be read the image falls back to a hit, though these pixels were clear.
  // Two queries leave one error, so a pointer resting on the image does not flood the log.
  EXPECT_TRUE(image->IsRaycastLocationValid({100, 50}, nullptr));
  EXPECT_TRUE(image->IsRaycastLocationValid({110, 50}, nullptr));
  EXPECT_EQ(log_.Count("is not readable"), 1) << log_.Dump();
  EXPECT_EQ(log_.CountOfType(LogType::Error), 1);

  // The texture is still unreadable, which alone would give a hit, so a miss here comes from the
  // size. The image is asked directly, so the answer is its own and not the raycaster's.
  go->rectTransform()->SetSizeDelta({0, 40});
  Frames(1);
  EXPECT_FALSE(image->IsRaycastLocationValid({100, 50}, nullptr)) << "a rectangle of width 0 gets no hit";
  go->rectTransform()->SetSizeDelta({40, 0});
  Frames(1);
  EXPECT_FALSE(image->IsRaycastLocationValid({100, 50}, nullptr)) << "a rectangle of height 0 gets no hit";
}

// A triangle over the lower-left half of an 80 × 80 zone at the screen's centre.
TEST_F(HitTestImages, ZoneImageTakesItsColliderAndConvertsWithItsOwnCamera) {
  auto* go = MakeBox("Zone", canvas_, {0, 0}, {80, 80});
  auto* collider = go->AddComponent<PolygonCollider2D>();
  // In the zone's local space, measured from its centre. The slanted side is the line x + y = 0,
  // so a point of the rectangle is inside when its x and y add up to less than 0.
  const Polygon triangle{{-40, -40}, {40, -40}, {-40, 40}};
  collider->SetPoints(triangle);
  auto* zone = go->AddComponent<WorldMapZoneImage>();
  EXPECT_FALSE(zone->Vertexs) << "taken when the component starts";
  Frames(1);
  ASSERT_TRUE(zone->Vertexs);
  EXPECT_EQ(*zone->Vertexs, triangle);
  EXPECT_FALSE(collider->enabled()) << "the collider only draws the polygon";

  EXPECT_TRUE(Hit({100 - 20, 50 - 20}, "Zone"));
  EXPECT_FALSE(Hit({100 + 20, 50 + 20}, "Zone")) << "inside the rectangle, outside the triangle";

  // An orthographic camera one pixel per unit, looking 30 units right of the screen's centre:
  // through it, screen point p lands on p + (30, 0).
  auto* cameraObject = GameObject::Create("UICamera");
  auto* camera = cameraObject->AddComponent<Camera>();
  // The orthographic size is half the view's height, so 50 shows 100 units on the 100 pixel high
  // screen, one unit per pixel.
  camera->orthographicSize = 50;
  camera->clearFlags = CameraClearFlags::Nothing;
  cameraObject->transform()->SetPosition({130, 50, -10});
  // The point is (-25, 10) from the centre, with the sum -15, and inside. Converted through the
  // camera passed in, it would be (5, 10), with the sum 15, and miss.
  EXPECT_TRUE(zone->IsRaycastLocationValid({100 - 25, 50 + 10}, camera))
      << "the event camera is not used: while MyUICamera is unset the point converts as on an overlay";
  // Both calls pass no event camera, so a changed answer can only come from MyUICamera. The second
  // point starts outside the 80 wide rectangle and is carried into the triangle, which shows that
  // the shift works in both directions.
  WorldMapZoneImage::MyUICamera = camera;
  EXPECT_FALSE(zone->IsRaycastLocationValid({100 - 25, 50 + 10}, nullptr)) << "(-25,10) moves to (5,10)";
  EXPECT_TRUE(zone->IsRaycastLocationValid({100 - 50, 50 - 20}, nullptr)) << "(-50,-20) moves to (-20,-20)";
}

TEST_F(HitTestImages, ZoneImageWithoutColliderHitsAsAnImageAndHasNoPolygon) {
  auto* go = MakeBox("Zone", canvas_, {0, 0}, {80, 80});
  auto* zone = go->AddComponent<WorldMapZoneImage>();
  zone->alphaHitTestMinimumThreshold = 0.5f;
  zone->SetSprite(Sprite::Create(HalfClearTexture(), {0, 0, 64, 32}, {0.5f, 0.5f}));
  Frames(1);
  EXPECT_FALSE(zone->Vertexs);
  // Without a collider there is no polygon to ask. The 64 pixel wide sprite is stretched over 80
  // units, so 20 left of the centre is column 16, in the clear half, and 20 right of it is column
  // 48.
  EXPECT_FALSE(Hit({100 - 20, 50}, "Zone")) << "the image's own alpha test: its left half is clear";
  EXPECT_TRUE(Hit({100 + 20, 50}, "Zone"));
  EXPECT_FALSE(zone->JudgeInside({0, 0}));
  EXPECT_EQ(zone->OutsideRect(), Rect(0, 0, 0, 0));

  // Set directly, without a collider. The bounds run from the smallest to the largest coordinate:
  // x from -10 to 30 and y from -5 to 20, hence a width of 40 and a height of 25.
  zone->Vertexs = Polygon{{-10, -5}, {30, 0}, {5, 20}, {0, 2}};
  EXPECT_EQ(zone->OutsideRect(), Rect(-10, -5, 40, 25));
  EXPECT_TRUE(zone->JudgeInside({5, 5}));
  // Within those bounds but beyond the side from (30, 0) to (5, 20), which at y = 15 is at x =
  // 11.25; the polygon decides, not its bounding box.
  EXPECT_FALSE(zone->JudgeInside({25, 15}));
  // A polygon that is set but has no points gives the same zero rectangle as one that is not set.
  zone->Vertexs = Polygon{};
  EXPECT_EQ(zone->OutsideRect(), Rect(0, 0, 0, 0));
}

}  // namespace

namespace {

class PolygonScale : public testing_support::PlayerFixture {};

TEST_F(PolygonScale, SetIdentityLogsTheFactorAndScalesPathZeroAgainOnEveryCall) {
  auto* go = GameObject::CreateWithRect("Zone");
  auto* collider = go->AddComponent<PolygonCollider2D>();
  // Two paths, so that the test can tell scaling path 0 from scaling the whole collider.
  collider->SetPathCount(2);
  collider->SetPath(0, Polygon{{1, 0}, {0, 0.5f}, {-0.25f, -1}});
  collider->SetPath(1, Polygon{{1, 1}});
  auto* scaler = go->AddComponent<UGUIPolygonCollider>();
  EXPECT_EQ(scaler->identity, 140);

  scaler->SetIdentity();
  EXPECT_EQ(collider->points(), (Polygon{{140, 0}, {0, 70}, {-35, -140}}));
  ASSERT_EQ(log_.entries().size(), 1u) << log_.Dump();
  EXPECT_EQ(log_.entries()[0].message, "当前缩放： 140");
  EXPECT_EQ(log_.entries()[0].type, LogType::Log);

  // The factor applies to the points as they now are, not to the original ones: 140 * 140 = 19600
  // and 70 * 140 = 9800. Callers that want one scaling must call once.
  scaler->SetIdentity();
  EXPECT_EQ(collider->points(), (Polygon{{19600, 0}, {0, 9800}, {-4900, -19600}})) << "the scale compounds";
  EXPECT_EQ(collider->GetPath(1), (Polygon{{1, 1}})) << "only path 0";

  log_.Clear();
  // A fractional factor is logged as 1.5 and a whole one as 140, without padding zeros.
  scaler->identity = 1.5f;
  scaler->SetIdentity();
  EXPECT_TRUE(log_.Contains("当前缩放： 1.5"));
}

TEST_F(PolygonScale, WithoutAColliderOrAPathLogsAndChangesNothing) {
  auto* go = GameObject::CreateWithRect("Zone");
  auto* scaler = go->AddComponent<UGUIPolygonCollider>();
  // The factor is logged even when there is nothing to scale; the second message names the object
  // that lacks the collider.
  scaler->SetIdentity();
  EXPECT_TRUE(log_.Contains("当前缩放： 140"));
  EXPECT_TRUE(log_.Contains("no PolygonCollider2D on 'Zone'")) << log_.Dump();

  // A new collider has no path 0 to scale. The call reports one error and must not create a path
  // as a side effect.
  auto* collider = go->AddComponent<PolygonCollider2D>();
  log_.Clear();
  scaler->SetIdentity();
  EXPECT_EQ(log_.CountOfType(LogType::Error), 1) << log_.Dump();
  EXPECT_EQ(collider->pathCount(), 0);
}

}  // namespace

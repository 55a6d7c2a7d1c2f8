// Rectangle geometry: anchors, pivot and size against a parent, world corners under rotation and
// scale, screen points into rectangles on overlay and camera canvases, change notifications.
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "support/UIFixture.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

// Each test builds a small hierarchy through the fixture, changes it and compares the result with
// figures worked out by hand. Tests without a canvas read geometry straight after a setter. Those
// with a canvas run a frame first, so that mode, camera or scaler settings written as plain fields
// can take effect before anything is read. The fixture's screen is 200 x 100 pixels, which the
// canvas figures build on: its centre, (100, 50), is the origin of canvas coordinates.
class RectTransformTest : public UIFixture {};

// Failures are reported at the lines in here, not at the caller's, so the label is what tells
// which rectangle was wrong. EXPECT rather than ASSERT lets all four numbers show in one run.
void ExpectRect(Rect actual, Rect expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-4f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-4f) << what;
}
void ExpectNear(Vector3 a, Vector3 b, const char* what, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// The table fills this by position, and five neighbouring fields share the type Vector2.
// Reordering them would still compile and silently give every case the wrong inputs.
struct GeometryCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect rect;              // expected, relative to the pivot
  Vector2 localPosition;  // expected, in the parent's space
};

// The counts start at zero and are not reset, so expectations on them are running totals. A step
// that adds one more notification shifts the later checks too.
class Counter : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "Counter"; }
  void OnRectTransformDimensionsChange() override { ++dimensions; }
  void OnTransformParentChanged() override { ++parent; }
  void OnCanvasHierarchyChanged() override { ++canvas; }
  int dimensions = 0, parent = 0, canvas = 0;
};

}  // namespace

// Parent: 200 x 100, pivot at its centre, so its rectangle is (-100, -50) .. (100, 50).
TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveRectAndPosition) {
  // Size is the parent's size times the anchor span, plus sizeDelta; the rectangle then starts at
  // minus pivot times size. The position is the point at the pivot's fraction between the anchors,
  // plus anchoredPosition. For the horizontal stretch: width 200 * 1 - 40 = 160, x = -1 * 160, and
  // position x = -100 + 200 * 1 + 5 = 105. A negative width is kept, so -10 with a centred pivot
  // gives x = +5.
  const GeometryCase cases[] = {
      {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 5}, {40, 20}, {-20, -10, 40, 20}, {10, 5}},
      {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-90, -45, 180, 90}, {0, 0}},
      {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {10, -5}, {30, 20}, {0, -20, 30, 20}, {-90, 45}},
      {"horizontal stretch, pivot bottom-right",
       {0, 0.5f},
       {1, 0.5f},
       {1, 0},
       {5, 0},
       {-40, 10},
       {-160, 0, 160, 10},
       {105, 0}},
      {"partial anchors, pivot bottom-left",
       {0.25f, 0},
       {0.75f, 0.5f},
       {0, 0},
       {0, 0},
       {0, 0},
       {0, 0, 100, 50},
       {-50, -50}},
      {"negative size delta past the anchors",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {-10, 4},
       {5, -2, -10, 4},
       {0, 0}},
  };
  auto* parent = MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
  for (const auto& c : cases) {
    // The pivot goes last here, although the struct holds it before the position and size.
    auto* go = MakeRect(c.name, parent, c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta, c.pivot);
    auto* rt = go->rectTransform();
    ExpectRect(rt->rect(), c.rect, c.name);
    EXPECT_NEAR(rt->localPosition().x, c.localPosition.x, 1e-4f) << c.name;
    EXPECT_NEAR(rt->localPosition().y, c.localPosition.y, 1e-4f) << c.name;
    // The anchored position is the inverse of the local position.
    rt->SetLocalPosition({c.localPosition.x + 3, c.localPosition.y - 2, 0});
    // The anchor reference point stays put, so moving by (3, -2) shifts both positions alike. In
    // the top-left case, local (-90, 45) becomes (-87, 43) and anchored (10, -5) becomes (13, -7).
    EXPECT_NEAR(rt->anchoredPosition().x, c.anchoredPosition.x + 3, 1e-4f) << c.name;
    EXPECT_NEAR(rt->anchoredPosition().y, c.anchoredPosition.y - 2, 1e-4f) << c.name;
  }
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsAgreeWithSizeDelta) {
  auto* parent = MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
  auto* rt = MakeRect("Child", parent, {0, 0}, {1, 1}, {}, {})->rectTransform();
  // Offsets are measured from the anchor corners, here the parent's own. The lower left goes to
  // (-100 + 10, -50 + 5) = (-90, -45) and the upper right to (100 - 30, 50 - 15) = (70, 35). That
  // is 160 x 80 with its centre at (-10, -5), which the two position checks read.
  rt->SetOffsetMin({10, 5});
  rt->SetOffsetMax({-30, -15});
  ExpectRect(rt->rect(), {-80, -40, 160, 80}, "offsets");
  EXPECT_NEAR(rt->localPosition().x, -10, 1e-4f);
  EXPECT_NEAR(rt->localPosition().y, -5, 1e-4f);

  rt->SetInsetAndSizeFromParentEdge(0, 20, 50);  // 20 from the left, 50 wide
  std::array<Vector3, 4> c;
  rt->GetWorldCorners(c);
  // The parent sits at the origin unscaled, so world x equals parent x: the left edge is -100 + 20
  // = -80 and the right edge -80 + 50 = -30.
  EXPECT_NEAR(c[0].x, -80, 1e-4f);
  EXPECT_NEAR(c[2].x, -30, 1e-4f);
  // Axis 1 is vertical. The value is the final height, not a size delta: a delta of 30 on anchors
  // spanning the parent's 100 would give 130.
  rt->SetSizeWithCurrentAnchors(1, 30);
  EXPECT_NEAR(rt->rect().height, 30, 1e-4f);
}

TEST_F(RectTransformTest, WorldCornersFollowRotationScaleAndParents) {
  auto* parent = MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
  parent->transform()->SetLocalPosition({100, 50, 0});
  auto* child = MakeBox("Child", parent, {10, 5}, {40, 20});
  auto* rt = child->rectTransform();
  std::array<Vector3, 4> c;
  // The child's pivot lies at (100 + 10, 50 + 5) = (110, 55), and the corners are 20 and 10 away
  // from it. They come clockwise from the bottom left.
  rt->GetWorldCorners(c);
  ExpectNear(c[0], {90, 45, 0}, "BL");
  ExpectNear(c[1], {90, 65, 0}, "TL");
  ExpectNear(c[2], {130, 65, 0}, "TR");
  ExpectNear(c[3], {130, 45, 0}, "BR");

  // A quarter turn anticlockwise and twice the size: (x, y) -> (-2y, 2x) about the pivot.
  rt->SetLocalEulerAngles({0, 0, 90});
  rt->SetLocalScale({2, 2, 1});
  rt->GetWorldCorners(c);
  // Corners keep their local order and are not sorted again by where they land. The local bottom
  // left (-20, -10) maps to (20, -40) from the pivot, so it ends up at the lower right in the
  // world.
  ExpectNear(c[0], {110 + 20, 55 - 40, 0}, "rotated BL");
  ExpectNear(c[1], {110 - 20, 55 - 40, 0}, "rotated TL");
  ExpectNear(c[2], {110 - 20, 55 + 40, 0}, "rotated TR");
  ExpectNear(c[3], {110 + 20, 55 + 40, 0}, "rotated BR");
  // The local-to-world matrix and its inverse agree with the corners.
  ExpectNear(rt->localToWorldMatrix().MultiplyPoint3x4({-20, -10, 0}), c[0], "matrix");
  // Corner 2 is the local top right, so the inverse has to undo the move, the turn and the scale
  // to get back to (20, 10).
  ExpectNear(rt->worldToLocalMatrix().MultiplyPoint3x4(c[2]), {20, 10, 0}, "inverse");
}

TEST_F(RectTransformTest, SiblingOrderCanBeChanged) {
  auto* parent = MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
  auto* a = MakeBox("A", parent, {}, {10, 10});
  auto* b = MakeBox("B", parent, {}, {10, 10});
  auto* c = MakeBox("C", parent, {}, {10, 10});
  // The order goes from A, B, C to C, A, B, and then to C, B, A once A is sent last. The siblings
  // in between close up, so indices stay without gaps.
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(c->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(parent->transform()->GetChild(1), b->transform());
  EXPECT_EQ(parent->transform()->GetChild(2), a->transform());
}

TEST_F(RectTransformTest, ScreenPointToLocalOnOverlayCanvas) {
  auto* canvas = MakeCanvas();
  Frames(1);
  auto* child = MakeBox("Child", canvas, {10, 5}, {40, 20});
  child->rectTransform()->SetLocalEulerAngles({0, 0, 90});
  Vector2 local;
  // The canvas centre is the screen centre (100, 50); the child's pivot is at (110, 55).
  ASSERT_TRUE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(child->rectTransform(), {110, 55}, nullptr, local));
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  // Rotated a quarter turn: a point 6 px above the pivot is +6 on the child's x axis.
  ASSERT_TRUE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(child->rectTransform(), {110, 61}, nullptr, local));
  EXPECT_NEAR(local.x, 6, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  // Both checks would flip if the rotation were ignored. (110, 74) is 19 along the child's x axis,
  // inside its half width of 20; (125, 55) is 15 across on its y axis, outside the half height of
  // 10.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(child->rectTransform(), {110, 74}, nullptr));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(child->rectTransform(), {125, 55}, nullptr));
}

TEST_F(RectTransformTest, ScreenPointToLocalOnCameraCanvas) {
  auto* camGo = GameObject::Create("Cam");
  auto* cam = camGo->AddComponent<Camera>();
  // This is half the height of the view, so 5 means 10 units from top to bottom.
  cam->orthographicSize = 5;  // 100 px tall: 0.1 units per pixel
  camGo->transform()->SetPosition({3, -2, -10});
  auto* canvasGo = GameObject::CreateWithRect("Canvas");
  auto* canvas = canvasGo->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = Ptr<Camera>(cam);
  // Measured along the view from the camera: z = -10 + 20 puts the canvas at 10, while x and y
  // follow the camera.
  canvas->planeDistance = 20;
  Frames(1);
  auto* rt = canvasGo->rectTransform();
  // The canvas covers the camera's view with one canvas unit per screen pixel.
  ExpectRect(rt->rect(), {-100, -50, 200, 100}, "camera canvas rect");
  ExpectNear(rt->position(), {3, -2, 10}, "camera canvas position");
  auto* child = MakeBox("Child", canvasGo, {-30, 20}, {40, 20});
  Vector2 local;
  // The child's pivot is at screen (100 - 30, 50 + 20) = (70, 70), and it is not rotated, so the
  // added (4, -3) comes back as the local point. The canvas camera has to be passed here, where
  // the overlay test passes null.
  ASSERT_TRUE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(child->rectTransform(), {70 + 4, 70 - 3}, cam, local));
  EXPECT_NEAR(local.x, 4, 1e-2f);
  EXPECT_NEAR(local.y, -3, 1e-2f);
  EXPECT_EQ(canvas->eventCamera(), cam);
  // The way back: the pivot's world position must project onto the same pixel (70, 70).
  Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, child->rectTransform()->position());
  EXPECT_NEAR(screen.x, 70, 1e-2f);
  EXPECT_NEAR(screen.y, 70, 1e-2f);
}

TEST_F(RectTransformTest, PixelPerfectCanvasSnapsCornersToWholePixels) {
  auto* canvasGo = MakeCanvas();
  canvasGo->GetComponent<Canvas>()->pixelPerfect = true;
  Frames(1);
  auto* child = MakeBox("Child", canvasGo, {10.3f, 5.4f}, {40, 20});
  // The adjusted rectangle stays relative to the pivot, so snapping shows as a shift of its
  // origin: -20 - 0.3 and -10 - 0.4. Opposite edges move by the same amount here, which leaves the
  // size at 40 x 20.
  auto* g = child->AddComponent<Image>();
  // Corners at screen (90.3, 45.4) and (130.3, 65.4) snap to (90, 45) and (130, 65).
  ExpectRect(g->GetPixelAdjustedRect(), {-20.3f, -10.4f, 40, 20}, "snapped");
  // No frame runs before the next check, so the flag has to be honoured at the time of the call.
  canvasGo->GetComponent<Canvas>()->pixelPerfect = false;
  ExpectRect(g->GetPixelAdjustedRect(), {-20, -10, 40, 20}, "unsnapped");
}

TEST_F(RectTransformTest, ChangesNotifyDimensionsParentAndCanvasHierarchy) {
  auto* canvas = MakeCanvas();
  // The parent starts outside the canvas, so that joining it later counts as a change of canvas
  // hierarchy for the child.
  auto* parent = MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
  auto* child = MakeRect("Child", parent, {0, 0}, {1, 1}, {}, {});
  auto* counter = child->AddComponent<Counter>();
  parent->rectTransform()->SetSizeDelta({300, 100});
  EXPECT_EQ(counter->dimensions, 1);  // stretched child: its size follows the parent
  parent->rectTransform()->SetSizeDelta({300, 100});
  EXPECT_EQ(counter->dimensions, 1);  // same value, no notification
  parent->rectTransform()->SetAnchoredPosition({5, 5});
  EXPECT_EQ(counter->dimensions, 1);  // a move is not a resize
  child->rectTransform()->SetPivot({0, 0});
  EXPECT_EQ(counter->dimensions, 2);  // a new pivot notifies the object itself

  // The child's direct parent stays the same, yet it is notified: moving an ancestor reaches the
  // objects below it.
  parent->transform()->SetParent(canvas->transform(), false);
  EXPECT_EQ(counter->parent, 1);
  EXPECT_EQ(counter->canvas, 1);
  // Leaving the parent also takes the child off the canvas, so both counts go up.
  child->transform()->SetParent(nullptr, false);
  EXPECT_EQ(counter->parent, 2);
  EXPECT_EQ(counter->canvas, 2);
}

TEST_F(RectTransformTest, CanvasScalerAndRootCanvas) {
  auto* canvasGo = MakeCanvas();
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {100, 100};
  scaler->matchWidthOrHeight = 0;  // width decides: 200 / 100
  scaler->referencePixelsPerUnit = 50;
  Frames(1);
  auto* canvas = canvasGo->GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
  EXPECT_FLOAT_EQ(canvas->referencePixelsPerUnit, 50);
  // The canvas is measured in its own units, the screen divided by the scale factor: 200 / 2 by
  // 100 / 2.
  ExpectRect(canvasGo->rectTransform()->rect(), {-50, -25, 100, 50}, "scaled canvas");
  scaler->matchWidthOrHeight = 1;  // height decides: 100 / 100
  Frames(1);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
  scaler->matchWidthOrHeight = 0.5f;  // geometric mean of 2 and 1
  Frames(1);
  // The mean is geometric, sqrt(2 * 1) = 1.414; a plain average would give 1.5.
  EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2.0f), 1e-4f);

  auto* nestedGo = MakeBox("Nested", canvasGo, {}, {10, 10});
  auto* nested = nestedGo->AddComponent<Canvas>();
  // A canvas below another is not a root and resolves to the outer one. Its event camera is null
  // because the outer canvas is an overlay.
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas(), canvas);
  EXPECT_EQ(nested->eventCamera(), nullptr);
}

TEST_F(RectTransformTest, CanvasGroupsCombineAlphaAndGateInput) {
  auto* outer = MakeCanvas();
  auto* mid = MakeBox("Mid", outer, {}, {10, 10});
  auto* leaf = MakeBox("Leaf", mid, {}, {10, 10});
  auto* g1 = outer->AddComponent<CanvasGroup>();
  auto* g2 = mid->AddComponent<CanvasGroup>();
  g1->alpha = 0.5f;
  g2->alpha = 0.5f;
  // The leaf has no group of its own. The alphas of the groups above it multiply: 0.5 * 0.5.
  EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(leaf->transform()), 0.25f);
  // The walk upwards ends at this group, so the outer 0.5 no longer counts.
  g2->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(leaf->transform()), 0.5f);
  g2->ignoreParentGroups = false;
  g1->interactable = false;
  // One refusing group is enough, even though the inner one still allows input. Interaction and
  // raycast blocking are separate flags, so the next check stays true.
  EXPECT_FALSE(CanvasGroup::GroupsAllowInteraction(leaf->transform()));
  EXPECT_TRUE(CanvasGroup::GroupsBlockRaycasts(leaf->transform()));
  g1->blocksRaycasts = false;
  EXPECT_FALSE(CanvasGroup::GroupsBlockRaycasts(leaf->transform()));
  // A disabled group is passed over: both answers turn true again although its two flags are still
  // false.
  g1->SetEnabled(false);
  EXPECT_TRUE(CanvasGroup::GroupsAllowInteraction(leaf->transform()));
  EXPECT_TRUE(CanvasGroup::GroupsBlockRaycasts(leaf->transform()));
}

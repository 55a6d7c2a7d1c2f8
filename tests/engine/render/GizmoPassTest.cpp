// The gizmo pass: drawers add coloured lines after the UI, through the camera they set, and the
// lines are drawn over the frame only while the pass is on.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/ui/Image.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

// Counts how often the pass asks it to draw and runs whatever the test assigned. With no function
// assigned it only counts.
class LineDrawer : public MonoBehaviour, public IGizmoDrawer {
 public:
  std::string_view TypeName() const override { return "LineDrawer"; }
  void OnDrawGizmos() override {
    ++calls;
    if (draw) draw();
  }
  std::function<void()> draw;
  int calls = 0;
};

// A 40 by 20 screen, small enough to name single pixels.
class GizmoPassTest : public testing_support::UIFixture {
 protected:
  GizmoPassTest() : UIFixture(40, 20) {}
  GizmoPass& pass() { return *GizmoPass::Current(); }
};

TEST_F(GizmoPassTest, DrawsLinesOverTheUIOnlyWhileOn) {
  auto* canvas = MakeCanvas();
  // The panel fills the screen, so a pixel without a line over it reads pure green.
  MakeBox("Panel", canvas, {0, 0}, {40, 20})->AddComponent<Image>()->SetColor(Color(0, 1, 0, 1));
  auto* drawer = GameObject::Create("Drawer")->AddComponent<LineDrawer>();
  // No camera is set, so these coordinates are screen pixels.
  drawer->draw = [] {
    Gizmos::SetColor(Color(1, 0, 0, 1));
    Gizmos::DrawLine({5, 10, 0}, {35, 10, 0});
  };
  Frames(1);
  EXPECT_EQ(drawer->calls, 0) << "the pass is off by default";
  EXPECT_TRUE(pass().lines().empty());
  EXPECT_EQ(Pixel(20, 10), Color32(0, 255, 0, 255));

  // Switching the pass on draws nothing by itself; the drawers are asked during the next frame.
  pass().SetEnabled(true);
  Frames(1);
  EXPECT_EQ(drawer->calls, 1);
  ASSERT_EQ(pass().lines().size(), 1u);
  EXPECT_EQ(pass().lines()[0].color, Color(1, 0, 0, 1));
  // Two pixels wide about y = 10, lengthened by one pixel at each end.
  for (int x : {4, 20, 35}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(Pixel(x, 9), Color32(255, 0, 0, 255));
    EXPECT_EQ(Pixel(x, 10), Color32(255, 0, 0, 255));
  }
  // The line covers pixel rows 9 and 10 only, so the rows on both sides of it keep the panel's
  // green.
  EXPECT_EQ(Pixel(20, 8), Color32(0, 255, 0, 255));
  EXPECT_EQ(Pixel(20, 11), Color32(0, 255, 0, 255));
  EXPECT_EQ(Pixel(2, 10), Color32(0, 255, 0, 255));

  // The lines are gathered anew in each frame, so one frame without the drawer empties the list
  // and shows the panel again.
  drawer->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_TRUE(pass().lines().empty()) << "inactive drawers are not asked";
  EXPECT_EQ(Pixel(20, 10), Color32(0, 255, 0, 255));
}

TEST_F(GizmoPassTest, EachDrawerStartsWhiteWithoutCameraAndCallsOutsideThePassAreIgnored) {
  auto* cameraObject = GameObject::Create("Camera");
  auto* camera = cameraObject->AddComponent<Camera>();
  // The size is half the view's height: 20 units over 20 pixels.
  camera->orthographicSize = 10;  // one pixel per unit on the 20-pixel-high screen
  // Far from the origin, so world coordinates passed through untransformed could not be mistaken
  // for screen pixels.
  cameraObject->transform()->SetPosition({100, 100, -10});
  auto* first = GameObject::Create("First")->AddComponent<LineDrawer>();
  // Captures the local camera pointer by reference, so the drawer may only run while this test
  // body does.
  first->draw = [&] {
    EXPECT_EQ(Gizmos::color(), Color::white());
    Gizmos::SetColor(Color(0, 0, 1, 1));
    Gizmos::SetCamera(camera);
    Gizmos::DrawLine({100, 100, 0}, {101, 100, 0});
  };
  auto* second = GameObject::Create("Second")->AddComponent<LineDrawer>();
  // Sets neither colour nor camera, so anything left over from the first drawer would show in its
  // line.
  second->draw = [] {
    EXPECT_EQ(Gizmos::color(), Color::white()) << "the colour does not carry over to the next drawer";
    Gizmos::DrawLine({1, 2, 0}, {3, 4, 0});
  };
  pass().SetEnabled(true);
  Frames(1);
  // The indices below rely on the first drawer being asked before the second.
  ASSERT_EQ(pass().lines().size(), 2u);
  const GizmoLine& viaCamera = pass().lines()[0];
  EXPECT_EQ(viaCamera.from, Vector3(100, 100, 0));
  EXPECT_EQ(viaCamera.screenFrom, Vector2(20, 10)) << "the camera's centre is the screen's";
  // One unit right of the camera's centre is one pixel right of the screen's.
  EXPECT_EQ(viaCamera.screenTo, Vector2(21, 10));
  EXPECT_EQ(viaCamera.color, Color(0, 0, 1, 1));
  const GizmoLine& plain = pass().lines()[1];
  EXPECT_EQ(plain.screenFrom, Vector2(1, 2)) << "without a camera world units are screen pixels";
  EXPECT_EQ(plain.color, Color::white());

  // No drawer is being asked now, so the colour stays white and the list keeps the last frame's
  // two lines.
  Gizmos::SetColor(Color(1, 0, 0, 1));
  Gizmos::DrawLine({0, 0, 0}, {1, 1, 0});
  EXPECT_EQ(pass().lines().size(), 2u);
  EXPECT_EQ(Gizmos::color(), Color::white());
}

}  // namespace

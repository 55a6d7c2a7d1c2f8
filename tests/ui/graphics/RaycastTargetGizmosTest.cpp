// The raycast-target outlines: one blue closed loop per active maskable graphic that is a raycast
// target, through its canvas's camera, and none for the others.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "support/UIFixture.h"
#include "ui/graphics/AlphaTestRaycasterImage.h"
#include "ui/graphics/DrawRaycastTargetGizmos.h"
#include "ui/graphics/MImage.h"

using namespace engine;
using Brindle::Scripts::Core::UI::CustomControl::MImage;

namespace {

class RaycastTargetGizmos : public testing_support::UIFixture {
 protected:
  // Boxes are placed from the canvas centre, which is pixel (100, 50) on this 200 x 100 screen.
  RaycastTargetGizmos() : UIFixture(200, 100) {}

  // The index of the first of four lines that join `corners` in a closed loop, or -1.
  static int LoopOf(const std::vector<GizmoLine>& lines, const std::array<Vector3, 4>& corners) {
    // Looks at whole groups of four lines, so a loop must start at a multiple of four and follow
    // the corners in their given order; a rotated or reversed loop is not found. The comparison is
    // exact.
    for (std::size_t first = 0; first + 4 <= lines.size(); first += 4) {
      bool loop = true;
      for (int j = 0; j < 4; ++j)
        loop = loop && lines[first + j].from == corners[j] && lines[first + j].to == corners[(j + 1) % 4];
      if (loop) return static_cast<int>(first);
    }
    return -1;
  }
};

TEST_F(RaycastTargetGizmos, OneBlueLoopPerRaycastTargetAndNoneForTheOthers) {
  auto* canvas = MakeCanvas();
  std::vector<Graphic*> targets;
  // Four different graphic types that are all left as raycast targets. Their order here does not
  // matter, because the loops are searched for.
  targets.push_back(MakeBox("Plain", canvas, {-60, 20}, {40, 30})->AddComponent<Image>());
  targets.push_back(MakeBox("Mine", canvas, {0, 20}, {30, 30})->AddComponent<MImage>());
  targets.push_back(MakeBox("Alpha", canvas, {60, 20}, {20, 40})->AddComponent<AlphaTestRaycasterImage>());
  targets.push_back(MakeBox("Raw", canvas, {-60, -25}, {50, 20})->AddComponent<RawImage>());
  // The three boxes from here on each miss one condition: the raycast flag, the enabled component,
  // the active object.
  MakeBox("NotTarget", canvas, {0, -25}, {30, 20})->AddComponent<Image>()->SetRaycastTarget(false);
  MakeBox("Disabled", canvas, {60, -25}, {30, 20})->AddComponent<Image>()->SetEnabled(false);
  auto* hidden = MakeBox("Hidden", canvas, {80, -40}, {10, 10});
  hidden->AddComponent<Image>();
  hidden->SetActive(false);
  // The component sits on an object of its own outside the canvas, and still outlines the graphics
  // under it.
  GameObject::Create("Gizmos")->AddComponent<DrawRaycastTargetGizmos>();

  // The pass has to be on before the frame runs, as the lines are collected during it.
  GizmoPass::Current()->SetEnabled(true);
  Frames(1);
  const std::vector<GizmoLine>& lines = GizmoPass::Current()->lines();
  // Sixteen lines in all. Together with the search below, which finds a loop for every target, the
  // count leaves no room for lines of the other boxes.
  ASSERT_EQ(lines.size(), 4 * targets.size()) << "four lines per target, none for the others";
  for (Graphic* target : targets) {
    SCOPED_TRACE(target->name());
    std::array<Vector3, 4> corners;
    target->rectTransform()->GetWorldCorners(corners);
    const int first = LoopOf(lines, corners);
    ASSERT_GE(first, 0);
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(lines[first + j].color, Color(0, 0, 1, 1));
      EXPECT_EQ(lines[first + j].screenFrom, Vector2(corners[j].x, corners[j].y)) << "an overlay: world is screen";
    }
  }
  // Drawn over the frame: the left edge of "Plain" (x = 100 - 80 = 20) and its inside.
  EXPECT_EQ(Pixel(20, 70), Color32(0, 0, 255, 255));
  // The edge lies on the border between columns 19 and 20, and the line colours both of them.
  EXPECT_EQ(Pixel(19, 70), Color32(0, 0, 255, 255));
  EXPECT_EQ(Pixel(30, 70), Color32(255, 255, 255, 255));
}

TEST_F(RaycastTargetGizmos, ACameraCanvasIsOutlinedWhereItsCameraShowsIt) {
  auto* cameraObject = GameObject::Create("UICamera");
  auto* camera = cameraObject->AddComponent<Camera>();
  // Half the view height in world units: 10 units fill the 100 pixel rows, so one unit is 10
  // pixels and the 40 x 20 box measures 4 x 2 in the world.
  camera->orthographicSize = 5;
  cameraObject->transform()->SetPosition({0, 0, -10});
  auto* canvasObject = MakeCanvas();
  auto* canvas = canvasObject->GetComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  auto* image = MakeBox("Framed", canvasObject, {0, 0}, {40, 20})->AddComponent<Image>();
  GameObject::Create("Gizmos")->AddComponent<DrawRaycastTargetGizmos>();
  GizmoPass::Current()->SetEnabled(true);
  Frames(2);
  const std::vector<GizmoLine>& lines = GizmoPass::Current()->lines();
  ASSERT_EQ(lines.size(), 4u);
  std::array<Vector3, 4> corners;
  image->rectTransform()->GetWorldCorners(corners);
  EXPECT_NE(corners[0].x, 80) << "world units are not screen pixels on this canvas";
  // The 40 × 20 rectangle in the screen's middle.
  const Vector2 expected[4] = {{80, 40}, {80, 60}, {120, 60}, {120, 40}};
  // Corners go from bottom-left by way of the top-left. With the centre at (100, 50), the first is
  // (100 - 20, 50 - 10) = (80, 40). Projection through the camera calls for a tolerance, unlike
  // the exact overlay case.
  for (int j = 0; j < 4; ++j) {
    SCOPED_TRACE(j);
    EXPECT_NEAR(lines[j].screenFrom.x, expected[j].x, 1e-3);
    EXPECT_NEAR(lines[j].screenFrom.y, expected[j].y, 1e-3);
  }
}

}  // namespace

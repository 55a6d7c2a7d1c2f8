// The circle fan, the content fit from a toolkit grid and the width-following scale.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/layout/GridLayoutGroup.h"
#include "support/UIFixture.h"
#include "ui/layout/CircleLayoutGroup.h"
#include "ui/layout/ContentParentSizeFit.h"
#include "ui/layout/GridScaleFit.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

// Checks three layout components by building small rect trees on a shared canvas and reading back
// positions, sizes and scales. The circle and fit tests take their inputs and expected values from
// case tables, while the remaining ones step frames to see when a component reacts. Components are
// exercised both through direct calls, whose effect must be there without a frame, and through
// Frames, which lets them notice changes on their own.
class LayoutComponentsTest : public UIFixture {
 protected:
  LayoutComponentsTest() { canvas_ = MakeCanvas(); }
  GameObject* canvas_;
};

struct FanCase {
  // The middle child's angle gives the meaning: 0 is right, 1 up, 2 left and 3 down, with angles
  // counted anticlockwise.
  int startDirection;
  std::vector<float> degrees;  // of the children in order
};
class CircleFan : public LayoutComponentsTest, public ::testing::WithParamInterface<FanCase> {};

TEST_P(CircleFan, CentresTheFanOnTheStartDirectionInReadingOrder) {
  auto* go = MakeBox("Circle", canvas_, {}, {10, 10});
  std::vector<RectTransform*> kids;
  for (int i = 0; i < 3; ++i) kids.push_back(MakeBox("Kid", go, {}, {5, 5})->rectTransform());
  // Must not take a place in the fan: four children at steps of 30 degrees would start at 45
  // instead of 30.
  auto* inactive = MakeBox("Off", go, {}, {5, 5});
  inactive->SetActive(false);
  auto* circle = go->AddComponent<CircleLayoutGroup>();
  // No frame runs between this call and the checks, so the children must be in place by the time
  // it returns.
  circle->SetStartDirection(GetParam().startDirection);
  for (int i = 0; i < 3; ++i) {
    const float rad = GetParam().degrees[i] * 3.14159265f / 180;
    // The fan has a radius of 100. For direction 1 the first child is at 120 degrees, so x is -50
    // and y about 86.6.
    EXPECT_NEAR(kids[i]->anchoredPosition().x, 100 * std::cos(rad), 1e-3) << i;
    EXPECT_NEAR(kids[i]->anchoredPosition().y, 100 * std::sin(rad), 1e-3) << i;
    EXPECT_EQ(kids[i]->sizeDelta(), (Vector2{100, 100}));
  }
  EXPECT_EQ(inactive->rectTransform()->sizeDelta(), (Vector2{5, 5}));
}
INSTANTIATE_TEST_SUITE_P(Directions, CircleFan,
                         ::testing::Values(FanCase{0, {30, 0, -30}}, FanCase{1, {120, 90, 60}},
                                           FanCase{2, {150, 180, 210}}, FanCase{3, {240, 270, 300}}));

TEST_F(LayoutComponentsTest, CircleRefreshesWhenTheChildCountChangesOnly) {
  auto* go = MakeBox("Circle", canvas_, {}, {10, 10});
  auto* first = MakeBox("A", go, {}, {5, 5})->rectTransform();
  go->AddComponent<CircleLayoutGroup>();
  Frames(1);  // start: one child, straight to the right
  EXPECT_NEAR(first->anchoredPosition().x, 100, 1e-3);
  auto* second = MakeBox("B", go, {}, {5, 5});
  Frames(1);  // two children: at +15 and -15 degrees
  EXPECT_NEAR(first->anchoredPosition().y, 100 * std::sin(15 * 3.14159265f / 180), 1e-3);
  second->SetActive(false);
  Frames(2);  // same count: no relayout
  // Laying out the single active child again would return it to 0 degrees and y = 0; the unchanged
  // 25.88 shows that deactivating it did not count as a change.
  EXPECT_NEAR(first->anchoredPosition().y, 100 * std::sin(15 * 3.14159265f / 180), 1e-3);
}

struct FitCase {
  const char* name;
  ContentParentSizeFit::LayoutType type;
  Vector2 cell, spacing;
  float origin, offset;
  int active, inactive;
  bool listenerActive, hasGrid;
  // Only the axis of the layout type changes: origin + n cells + (n - 1) gaps + offset, with n the
  // active items. Vertical: 20 + 4 * 50 + 3 * 10 + 0 = 250. Horizontal: 10 + 3 * 30 + 2 * 5 + 2 =
  // 112. An inactive listener leaves just the origin, 20.
  Vector2 expected;
};
class ContentFit : public LayoutComponentsTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ContentFit, SizesFromTheFollowedGrid) {
  const FitCase c = GetParam();
  auto* listener = MakeBox("List", canvas_, {}, {50, 50});
  if (c.hasGrid) {
    auto* grid = listener->AddComponent<GridLayoutGroup>();
    grid->SetCellSize(c.cell);
    grid->SetSpacing(c.spacing);
  }
  // The first c.active items stay active and the rest are switched off, so a fit that counted
  // inactive items would come out one or more cells too large.
  for (int i = 0; i < c.active + c.inactive; ++i) MakeBox("Item", listener, {}, {5, 5})->SetActive(i < c.active);
  auto* go = MakeBox("Content", canvas_, {}, {300, 400});
  auto* fit = go->AddComponent<ContentParentSizeFit>();
  fit->SortType = c.type;
  fit->OriginValue = c.origin;
  fit->Offset = c.offset;
  fit->ListenerTrans = listener->rectTransform();
  // Switched off only after its grid and items exist, so the case differs from the others by the
  // listener's own state alone.
  listener->SetActive(c.listenerActive);
  fit->ResetSize();
  EXPECT_EQ(go->rectTransform()->sizeDelta(), c.expected);
}
using LT = ContentParentSizeFit::LayoutType;
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentFit,
    ::testing::Values(FitCase{"Vertical", LT::Vertical, {40, 50}, {3, 10}, 20, 0, 4, 1, true, true, {300, 250}},
                      FitCase{"Horizontal", LT::Horizontal, {30, 40}, {5, 3}, 10, 2, 3, 2, true, true, {112, 400}},
                      FitCase{"ListenerInactive", LT::Vertical, {40, 50}, {3, 10}, 20, 0, 4, 0, false, true, {300, 20}},
                      FitCase{"NoGridLeavesTheSize", LT::Vertical, {}, {}, 20, 0, 4, 0, true, false, {300, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutComponentsTest, ContentFitWithoutListenerLogsTheEngineError) {
  auto* go = MakeBox("Content", canvas_, {}, {300, 400});
  go->AddComponent<ContentParentSizeFit>()->ResetSize();
  EXPECT_EQ(log_.Count("ListenerTrans is null"), 1);
  // Together with the line above this shows that the null listener is the sole error, and the size
  // check below that the content was left as it was.
  EXPECT_EQ(log_.CountOfType(LogType::Error), 1);
  EXPECT_EQ(go->rectTransform()->sizeDelta(), (Vector2{300, 400}));
}

TEST_F(LayoutComponentsTest, GridScaleFitFollowsTheTargetWidth) {
  auto* target = MakeBox("Target", canvas_, {}, {150, 10});
  auto* go = MakeBox("Scaled", canvas_, {}, {10, 10});
  auto* fit = go->AddComponent<GridScaleFit>();
  fit->TargetRect = target->rectTransform();
  Frames(2);  // no original width: nothing
  EXPECT_EQ(go->transform()->localScale(), (Vector3{1, 1, 1}));
  fit->OriginalWidth = 100;
  Frames(1);
  // The scale is target width over original width, 150 / 100 = 1.5, on x and y; z becomes 0, so
  // the object is flattened once the fit takes effect.
  EXPECT_EQ(go->transform()->localScale(), (Vector3{1.5f, 1.5f, 0}));
  target->rectTransform()->SetSizeDelta({50, 10});
  // No call announces the new width: one frame is enough for the component to pick it up, 50 / 100
  // = 0.5.
  Frames(1);
  EXPECT_EQ(go->transform()->localScale(), (Vector3{0.5f, 0.5f, 0}));
}

}  // namespace

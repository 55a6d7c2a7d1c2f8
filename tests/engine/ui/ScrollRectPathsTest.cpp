// The scroll view's two overridable setters: every way the content moves goes through one of
// them, value-changed comes once a frame after the frame's moves, and scrollbars follow the
// content without calling back into the normalised setter.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Scrollbar.h"
#include "engine/ui/widgets/SliderDirection.h"
#include "support/UIFixture.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

// A scroll view that records calls to its two virtual setters lets the tests see which path moved
// the content, not just where it ended up. The fixture puts it over a tall column and gathers the
// value-changed events. Tests then move the content by pointer, scrollbar, velocity or direct
// call, and compare the recorded calls, the events and the content's y. Setter calls act at once,
// while events, inertia and the elastic return need frames to run.
class WatchedScrollRect : public ScrollRect {
 public:
  std::string_view TypeName() const override { return "WatchedScrollRect"; }
  int contentMoves = 0;
  std::vector<int> axisMoves;
  // Opens the protected setter to the tests. The call is virtual and lands in the override below,
  // so these moves are counted as well.
  void MoveContent(Vector2 p) { SetContentAnchoredPosition(p); }

 protected:
  void SetContentAnchoredPosition(Vector2 p) override {
    ++contentMoves;
    ScrollRect::SetContentAnchoredPosition(p);
  }
  void SetNormalizedAxis(float value, int axis) override {
    axisMoves.push_back(axis);
    ScrollRect::SetNormalizedAxis(value, axis);
  }
};

// A 100 x 100 view in the middle of a 200 x 100 screen over a 100 x 400 content column.
class ScrollRectPathsTest : public UIFixture {
 protected:
  ScrollRectPathsTest() {
    auto* canvas = MakeCanvas();
    es_ = MakeEventSystem();
    auto* view = MakeBox("View", canvas, {}, {100, 100});
    view->AddComponent<Image>();
    // Anchored to the view's top edge with its pivot at its own top, the content has y = 0 when
    // its top shows and y = 400 - 100 = 300 at the bottom. In general y = (1 - normalised) * 300.
    auto* content = MakeRect("Content", view, {0, 1}, {1, 1}, {}, {0, 400}, {0.5f, 1});
    scroll_ = view->AddComponent<WatchedScrollRect>();
    scroll_->content = Ptr<RectTransform>(content->rectTransform());
    scroll_->horizontal = false;
    scroll_->onValueChanged.AddListener([this](Vector2 v) { changes_.push_back(v.y); });
    Frames(1);
    // Drops any events from the set-up frame, so tests count from zero.
    changes_.clear();
  }
  float y() const { return scroll_->content->anchoredPosition().y; }
  EventSystem* es_;
  WatchedScrollRect* scroll_;
  std::vector<float> changes_;
};

TEST_F(ScrollRectPathsTest, DragInertiaAndElasticReturnMoveThroughTheContentSetter) {
  es_->InjectPointerDown({100, 50});
  // These 12 pixels only get the pointer past the drag threshold. The four moves of 10 that follow
  // carry the content, to y = 40.
  es_->InjectPointerMove({100, 62});
  Frames(1);
  for (int i = 1; i <= 4; ++i) {
    es_->InjectPointerMove({100, 62.0f + 10 * i});
    Frames(1);
  }
  const int dragged = scroll_->contentMoves;
  EXPECT_GE(dragged, 4);
  es_->InjectPointerUp({100, 102});
  Frames(5);
  EXPECT_GT(scroll_->contentMoves, dragged);  // gliding on
  EXPECT_GT(y(), 40);
  // Set past the top edge, the elastic return moves through the same setter.
  scroll_->SetVerticalNormalizedPosition(1.3f);
  // Taken after the set, which put y at (1 - 1.3) * 300 = -90, so only moves made by the elastic
  // return can raise the count.
  const int before = scroll_->contentMoves;
  Seconds(1);
  EXPECT_GT(scroll_->contentMoves, before);
  EXPECT_NEAR(y(), 0, 0.05f);
  // The single entry is the explicit set above; dragging, gliding and springing back do not use
  // the normalised setter.
  EXPECT_TRUE(scroll_->axisMoves == std::vector<int>{1});
}

TEST_F(ScrollRectPathsTest, ScrollbarMovesThroughTheNormalisedSetterAndFollowsWithoutEcho) {
  auto* barGo = MakeRect("Bar", scroll_->gameObject(), {1, 0}, {1, 1}, {10, 0}, {20, 0});
  auto* handle = MakeRect("Handle", barGo, {0, 0}, {1, 1}, {}, {});
  auto* bar = barGo->AddComponent<Scrollbar>();
  bar->SetHandleRect(handle->rectTransform());
  bar->SetDirection(SliderDirection::BottomToTop);
  scroll_->SetVerticalScrollbar(bar);
  Frames(1);
  bar->SetValue(0.5f);
  EXPECT_EQ(scroll_->axisMoves, (std::vector<int>{1}));
  EXPECT_NEAR(y(), 150, 1e-3f);
  // The content moves on; the scrollbar follows and stays quiet.
  scroll_->MoveContent({0, 60});
  Frames(3);
  // 1 - 60 / 300 = 0.8. Had the bar reported this change back, the view would have been set again
  // and a second axis entry would show up below.
  EXPECT_NEAR(bar->value(), 0.8f, 1e-4f);
  EXPECT_EQ(scroll_->axisMoves, (std::vector<int>{1}));
}

TEST_F(ScrollRectPathsTest, ValueChangedComesOnceAFrameAfterItsMoves) {
  scroll_->inertia = false;
  // The three moves pass through 0.9, 0.7 and 0.5. Only the last may be reported, and not before
  // the frame runs.
  scroll_->MoveContent({0, 30});
  scroll_->MoveContent({0, 90});
  scroll_->SetVerticalNormalizedPosition(0.5f);
  EXPECT_TRUE(changes_.empty());
  Frames(1);
  ASSERT_EQ(changes_.size(), 1u);
  EXPECT_NEAR(changes_[0], 0.5f, 1e-5f);
  Frames(2);
  EXPECT_EQ(changes_.size(), 1u);  // nothing moved since
}

TEST_F(ScrollRectPathsTest, InertiaGoesOnFromASetVelocityUntilStopped) {
  scroll_->movementType = ScrollRect::MovementType::Clamped;
  scroll_->SetVelocity({0, 600});
  Frames(10);
  // At 600 units a second, ten frames cover at most about 100 of the hidden 300, so the clamped
  // edge plays no part in the slowing.
  const float glided = y();
  EXPECT_GT(glided, 20);
  EXPECT_GT(scroll_->velocity().y, 0);
  EXPECT_LT(scroll_->velocity().y, 600);
  scroll_->StopMovement();
  Frames(5);
  EXPECT_EQ(y(), glided);
  EXPECT_EQ(scroll_->velocity(), (Vector2{0, 0}));
}

TEST_F(ScrollRectPathsTest, ContentNoLongerThanTheViewHasNoHiddenLengthAndNoNaN) {
  // The hidden length becomes 100 - 100 = 0, and a plain division by it would give NaN.
  scroll_->content->SetSizeDelta({0, 100});
  Frames(1);
  for (float v : {0.0f, 0.5f, 1.0f}) {
    scroll_->SetVerticalNormalizedPosition(v);
    Frames(1);
    EXPECT_FALSE(std::isnan(y()));
    EXPECT_FALSE(std::isnan(scroll_->verticalNormalizedPosition()));
    EXPECT_EQ(y(), 0);
  }
}

TEST_F(ScrollRectPathsTest, NormalisedPositionsBelowZeroMoveOnAndShortContentReadsZero) {
  scroll_->movementType = ScrollRect::MovementType::Unrestricted;
  // Unrestricted movement has no pull back to the edge: y = (1 + 0.2) * 300 = 360 stays.
  scroll_->SetVerticalNormalizedPosition(-0.2f);
  EXPECT_NEAR(y(), 360, 1e-3f) << "past the bottom by a fifth of the hidden 300";
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), -0.2f, 1e-5f);
  // Now the content is 40 shorter than the view. No frame runs before the reads, so the position
  // has to come from the current size, and it is 0 wherever the content sits.
  scroll_->content->SetSizeDelta({0, 60});
  for (float at : {-30.0f, 0.0f, 30.0f}) {
    scroll_->MoveContent({0, at});
    EXPECT_EQ(scroll_->verticalNormalizedPosition(), 0) << "nothing hidden, content at " << at;
  }
}

}  // namespace

// Scroll view on the manual clock: drag, inertia, elastic and clamped edges, normalised
// positions inside and outside 0..1, wheel scrolling, scrollbars and value-changed events.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Scrollbar.h"
#include "engine/ui/widgets/SliderDirection.h"
#include "support/UIFixture.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

// A 100 x 100 viewport centred on a 200 x 100 screen (x 50..150) with a 100 x 400 content
// column hanging from its top edge: 300 units hidden below.
class ScrollRectTest : public UIFixture {
 protected:
  ScrollRectTest() {
    auto* canvas = MakeCanvas();
    es_ = MakeEventSystem();
    auto* view = MakeBox("View", canvas, {}, {100, 100});
    view->AddComponent<Image>();
    auto* content = MakeRect("Content", view, {0, 1}, {1, 1}, {}, {0, 400}, {0.5f, 1});
    scroll_ = view->AddComponent<ScrollRect>();
    scroll_->content = Ptr<RectTransform>(content->rectTransform());
    scroll_->horizontal = false;
    scroll_->onValueChanged.AddListener([this](Vector2 v) { changes_.push_back(v.y); });
    Frames(1);
  }
  float y() const { return scroll_->content->anchoredPosition().y; }
  // Drags the pointer vertically by `dy` screen pixels in `steps` moves, one frame apart.
  void Drag(float fromY, float dy, int steps, bool release = true) {
    es_->InjectPointerDown({100, fromY});
    es_->InjectPointerMove({100, fromY + (dy > 0 ? 12.0f : -12.0f)});  // past the drag threshold
    Frames(1);
    float start = fromY + (dy > 0 ? 12.0f : -12.0f);
    for (int i = 1; i <= steps; ++i) {
      es_->InjectPointerMove({100, start + dy * i / steps});
      Frames(1);
    }
    if (release) es_->InjectPointerUp({100, start + dy});
  }
  EventSystem* es_;
  ScrollRect* scroll_;
  std::vector<float> changes_;
};

}  // namespace

TEST_F(ScrollRectTest, NormalisedPositionMapsToContentOffsetAndMayLeaveTheRange) {
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1);  // top shown
  const std::pair<float, float> table[] = {{0, 300}, {0.5f, 150}, {1, 0}, {1.2f, -60}, {-0.1f, 330}};
  for (auto [normalised, expectedY] : table) {
    scroll_->SetVerticalNormalizedPosition(normalised);
    EXPECT_NEAR(y(), expectedY, 1e-3f) << normalised;
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), normalised, 1e-5f);
  }
  // Past the bottom edge the elastic movement brings it back to 0 within a second.
  Seconds(1);
  EXPECT_NEAR(y(), 300, 0.5f);
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0, 0.01f);
  ASSERT_FALSE(changes_.empty());
  EXPECT_NEAR(changes_.back(), scroll_->verticalNormalizedPosition(), 1e-5f);
}

TEST_F(ScrollRectTest, DragMovesContentOneToOne) {
  Drag(20, 40, 4, false);
  EXPECT_TRUE(scroll_->dragging());
  EXPECT_NEAR(y(), 40, 1e-3f);
  es_->InjectPointerUp({100, 72});
  EXPECT_FALSE(scroll_->dragging());
}

TEST_F(ScrollRectTest, InertiaGlidesAfterReleaseAndDecelerates) {
  Drag(20, 60, 6);  // 10 px a frame: 600 px/s
  float released = y();
  EXPECT_GT(scroll_->velocity().y, 300);
  std::vector<float> path;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    path.push_back(y());
  }
  EXPECT_GT(path.back() - released, 100);  // v / ln(1 / 0.135): about 300 px for 600 px/s
  EXPECT_LT(path.back() - released, 400);
  for (std::size_t i = 1; i < path.size(); ++i) EXPECT_GE(path[i], path[i - 1]);
  float firstStep = path[1] - path[0], laterStep = path[60] - path[59];
  EXPECT_GT(firstStep, laterStep * 2);  // slowing down
  EXPECT_EQ(scroll_->velocity().y, 0);  // and stopped
  EXPECT_EQ(path[299], path[298]);
}

TEST_F(ScrollRectTest, WithoutInertiaContentStopsOnRelease) {
  scroll_->inertia = false;
  Drag(20, 60, 6);
  float released = y();
  Frames(30);
  EXPECT_EQ(y(), released);
}

TEST_F(ScrollRectTest, ElasticEdgeStretchesLessThanThePointerAndSpringsBack) {
  Drag(80, -60, 6, false);  // pulls the content down past its top edge
  EXPECT_LT(y(), -5);
  EXPECT_GT(y(), -60);  // rubber band: less than the pointer moved
  es_->InjectPointerUp({100, 8});
  std::vector<float> path;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    path.push_back(y());
  }
  EXPECT_NEAR(path.back(), 0, 0.05f);
  for (std::size_t i = 1; i < path.size(); ++i) EXPECT_GE(path[i] + 1e-4f, path[i - 1]);
  // A larger elasticity takes longer to return.
  scroll_->elasticity = 1;
  scroll_->SetVerticalNormalizedPosition(1.2f);
  Seconds(0.25);
  EXPECT_LT(y(), -10);
  Seconds(6);
  EXPECT_NEAR(y(), 0, 1e-4f);  // settled on the edge ...
  std::size_t events = changes_.size();
  Frames(10);
  EXPECT_EQ(changes_.size(), events);  // ... and quiet
}

TEST_F(ScrollRectTest, ClampedEdgeNeverPassesTheBounds) {
  scroll_->movementType = ScrollRect::MovementType::Clamped;
  Drag(80, -60, 6);
  EXPECT_NEAR(y(), 0, 1e-3f);
  Drag(20, 70, 7);
  Seconds(3);
  EXPECT_LE(y(), 300 + 1e-3f);
  EXPECT_GT(y(), 69);
  es_->InjectScroll({100, 50}, {0, -1000});  // the wheel is clamped as well
  Frames(1);
  EXPECT_NEAR(y(), 300, 1e-3f);
}

TEST_F(ScrollRectTest, WheelScrollsAndScrollbarFollows) {
  auto* barGo = MakeRect("Bar", scroll_->gameObject(), {1, 0}, {1, 1}, {10, 0}, {20, 0});
  auto* handle = MakeRect("Handle", barGo, {0, 0}, {1, 1}, {}, {});
  auto* bar = barGo->AddComponent<Scrollbar>();
  bar->SetHandleRect(handle->rectTransform());
  bar->SetDirection(SliderDirection::BottomToTop);
  scroll_->SetVerticalScrollbar(bar);
  scroll_->movementType = ScrollRect::MovementType::Clamped;
  Frames(1);
  EXPECT_FLOAT_EQ(bar->size(), 0.25f);  // 100 of 400 visible
  EXPECT_FLOAT_EQ(bar->value(), 1);
  es_->InjectScroll({100, 50}, {0, -30});  // wheel down: content moves up
  Frames(1);
  EXPECT_NEAR(y(), 30 * scroll_->scrollSensitivity, 1e-3f);
  EXPECT_NEAR(bar->value(), 0.9f, 1e-4f);
  // Moving the scrollbar scrolls the view.
  bar->SetValue(0);
  Frames(1);
  EXPECT_NEAR(y(), 300, 1e-3f);
  EXPECT_NEAR(changes_.back(), 0, 1e-5f);
}

// A value-changed listener may close the scroll view it listens to.
TEST_F(ScrollRectTest, ListenerDestroyingTheScrollViewEndsItsUpdate) {
  Ptr<GameObject> view(scroll_->gameObject());
  scroll_->onValueChanged.AddListener([&](Vector2) { Object::DestroyImmediate(view.get()); });
  scroll_->content->SetAnchoredPosition({0, 100});
  Frames(2);
  EXPECT_FALSE(view);
}

namespace {
// Counts the calls of its registered method "Count", as an editor-set listener would.
class CallCounter : public MonoBehaviour {
 public:
  CallCounter() {
    RegisterMethod("Count", [this] { ++calls; });
  }
  std::string_view TypeName() const override { return "CallCounter"; }
  int calls = 0;
};
}  // namespace

// Removing all listeners drops the ones code added; the editor-set calls stay and still run.
TEST_F(ScrollRectTest, RemoveAllListenersKeepsEditorSetCalls) {
  auto* counter = GameObject::Create("Counter")->AddComponent<CallCounter>();
  scroll_->onValueChanged.AddPersistentListener(counter, "Count");
  const std::size_t fixtureChanges = changes_.size();
  scroll_->onValueChanged.RemoveAllListeners();
  EXPECT_EQ(scroll_->onValueChanged.listenerCount(), 0);
  EXPECT_EQ(scroll_->onValueChanged.GetPersistentEventCount(), 1);
  int added = 0;
  scroll_->onValueChanged.AddListener([&](Vector2) { ++added; });
  scroll_->content->SetAnchoredPosition({0, 50});
  Frames(1);
  EXPECT_EQ(counter->calls, 1);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(changes_.size(), fixtureChanges);  // the fixture's own listener is gone
}

// Scrollbars are assigned and taken away at run time: none detaches the old bar both ways, and a
// bar assigned again drives the view again, also across a disable.
TEST_F(ScrollRectTest, ScrollbarsAreAssignableAndNoneDetaches) {
  auto* barGo = MakeRect("Bar", scroll_->gameObject(), {1, 0}, {1, 1}, {10, 0}, {20, 0});
  auto* handle = MakeRect("Handle", barGo, {0, 0}, {1, 1}, {}, {});
  auto* bar = barGo->AddComponent<Scrollbar>();
  bar->SetHandleRect(handle->rectTransform());
  bar->SetDirection(SliderDirection::BottomToTop);
  scroll_->movementType = ScrollRect::MovementType::Clamped;
  scroll_->SetVerticalScrollbar(bar);
  Frames(1);
  scroll_->SetVerticalScrollbar(nullptr);
  EXPECT_EQ(scroll_->verticalScrollbar(), nullptr);
  bar->SetValue(0);  // the bar moves no content
  Frames(1);
  EXPECT_NEAR(y(), 0, 1e-3f);
  bar->SetValueWithoutNotify(0.5f);
  scroll_->SetVerticalNormalizedPosition(0.25f);  // the content moves no bar
  Frames(1);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  scroll_->SetHorizontalScrollbar(nullptr);  // none where none was: nothing to detach
  // Assigned while the view is disabled, the bar takes effect when it is enabled again.
  scroll_->SetEnabled(false);
  scroll_->SetVerticalScrollbar(bar);
  scroll_->SetEnabled(true);
  Frames(1);
  EXPECT_NEAR(bar->value(), 0.25f, 1e-4f);
  bar->SetValue(1);
  Frames(1);
  EXPECT_NEAR(y(), 0, 1e-3f);
}

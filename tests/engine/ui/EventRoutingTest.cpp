// Pointer input: raycast order and the things that veto a hit, then enter/exit, press, click,
// drag and scroll routed up the hierarchy, and event triggers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/RaycastResult.h"
#include "engine/ui/events/SyntheticInput.h"
#include "support/UIFixture.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

// Injects pointer input into a small canvas scene and compares the outcome as ordered lists of
// strings. The probe component answers each pointer interface by appending object name, colon and
// event to its own list, so one comparison checks receiver, order and, for some events, a number.
// Raycast tests bypass the handlers and read the names of the objects hit, front first. The
// fixture gives each test a fresh canvas and event system; a test adds boxes, runs a frame, then
// sends input. The lists grow until cleared, so a clear marks where the next comparison starts.
class Probe : public MonoBehaviour,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IInitializePotentialDragHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler,
              public IScrollHandler,
              public IDropHandler {
 public:
  std::string_view TypeName() const override { return "Probe"; }
  void OnPointerEnter(PointerEventData&) override { Log("enter"); }
  void OnPointerExit(PointerEventData&) override { Log("exit"); }
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  // The click count is part of the entry, so the second of two quick clicks logs click2 and can be
  // told from the first.
  void OnPointerClick(PointerEventData& d) override { Log("click" + std::to_string(d.clickCount)); }
  void OnInitializePotentialDrag(PointerEventData&) override { Log("init"); }
  void OnBeginDrag(PointerEventData&) override { Log("begin"); }
  // Logs the horizontal delta cut toward zero, so a movement of less than one pixel reads drag0.
  void OnDrag(PointerEventData& d) override { Log("drag" + std::to_string(static_cast<int>(d.delta.x))); }
  void OnEndDrag(PointerEventData&) override { Log("end"); }
  void OnScroll(PointerEventData& d) override { Log("scroll" + std::to_string(static_cast<int>(d.scrollDelta.y))); }
  void OnDrop(PointerEventData&) override { Log("drop"); }
  void Log(const std::string& what) { events.push_back(gameObject()->name() + ":" + what); }
  std::vector<std::string> events;
};

class Veto : public MonoBehaviour, public ICanvasRaycastFilter {
 public:
  std::string_view TypeName() const override { return "Veto"; }
  // Judges the screen point alone: x 99 is refused and x 100 passes, whichever graphic is being
  // tested.
  bool IsRaycastLocationValid(Vector2 p, Camera*) override { return p.x >= 100; }
};

// A box placed at {} directly under the canvas is centred on screen point (100, 50), so one 40
// wide covers x 80..120. The test coordinates are chosen from this.
class EventRoutingTest : public UIFixture {
 protected:
  EventRoutingTest() {
    canvas_ = MakeCanvas();
    es_ = MakeEventSystem();
  }
  Image* Box(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
    return MakeBox(name, parent, pos, size)->AddComponent<Image>();
  }
  // Queries with a fresh event that holds just a position, so no press or hover state is carried
  // over from injected input. Boxes need distinct names for the returned list to be unambiguous.
  std::vector<std::string> Hits(Vector2 at) {
    PointerEventData d;
    d.position = at;
    std::vector<RaycastResult> results;
    es_->RaycastAll(d, results);
    std::vector<std::string> names;
    for (auto& r : results) names.push_back(r.gameObject->name());
    return names;
  }
  using Names = std::vector<std::string>;
  GameObject* canvas_;
  EventSystem* es_;
};

}  // namespace

TEST_F(EventRoutingTest, RaycastsAreFrontToBackAndHonourTargetsGroupsAndFilters) {
  auto* back = Box("Back", canvas_, {}, {100, 60});
  auto* front = Box("Front", canvas_, {}, {40, 40});
  Box("Child", front->gameObject(), {}, {10, 10});
  Frames(1);
  EXPECT_EQ(Hits({100, 50}), (Names{"Child", "Front", "Back"}));
  // Back covers x 50..150 and Front x 80..120, so x 70 lies on Back alone.
  EXPECT_EQ(Hits({70, 50}), (Names{"Back"}));
  EXPECT_TRUE(Hits({10, 10}).empty());

  // Sibling order is draw order is hit order.
  back->transform()->SetAsLastSibling();
  Frames(1);
  EXPECT_EQ(Hits({100, 50}).front(), "Back");
  back->transform()->SetAsFirstSibling();
  Frames(1);

  // The raycast target flag belongs to one graphic and is not inherited: Child is still hit while
  // its parent Front is skipped. The canvas group below differs, as it takes Child out too.
  front->SetRaycastTarget(false);
  EXPECT_EQ(Hits({100, 50}), (Names{"Child", "Back"}));
  front->SetRaycastTarget(true);

  auto* group = front->gameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;  // the whole subtree lets rays through
  EXPECT_EQ(Hits({100, 50}), (Names{"Back"}));
  group->blocksRaycasts = true;

  canvas_->AddComponent<Veto>();  // a filter on an ancestor vetoes the left half for everyone
  EXPECT_EQ(Hits({99, 50}), Names{});
  // x 101 passes the filter and lies inside all three boxes, the narrowest being Child at x
  // 95..105.
  EXPECT_EQ(Hits({101, 50}).size(), 3u);
}

TEST_F(EventRoutingTest, HigherSortingOrderCanvasIsHitFirst) {
  Box("Low", canvas_, {}, {50, 50});
  auto* top = MakeCanvas("Top");
  // Both boxes cover the same area, so the canvas sorting order alone decides which is hit first.
  top->GetComponent<Canvas>()->sortingOrder = 5;
  Box("High", top, {}, {50, 50});
  Frames(1);
  EXPECT_EQ(Hits({100, 50}), (Names{"High", "Low"}));
  // Switching off one canvas's raycaster removes its graphics from the results and leaves the
  // other canvas hittable.
  top->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  EXPECT_EQ(Hits({100, 50}), (Names{"Low"}));
}

TEST_F(EventRoutingTest, PressAndClickBubbleToTheFirstHandler) {
  auto* panel = Box("Panel", canvas_, {}, {100, 60});
  auto* probe = panel->gameObject()->AddComponent<Probe>();
  auto* label = Box("Label", panel->gameObject(), {}, {20, 20});
  Frames(1);
  // The ray lands on Label, which lies over the middle of Panel but has no handler, so the enter
  // is received by the probe on its parent.
  es_->InjectPointerMove({100, 50});
  EXPECT_EQ(probe->events, (Names{"Panel:enter"}));
  probe->events.clear();
  es_->InjectClick({100, 50});
  EXPECT_EQ(probe->events, (Names{"Panel:down", "Panel:init", "Panel:up", "Panel:click1"}));
  probe->events.clear();
  es_->InjectClick({100, 50});  // again within the double-click time
  EXPECT_EQ(probe->events.back(), "Panel:click2");
  probe->events.clear();
  // Moving inside the panel (onto its child) is no exit; leaving it is.
  es_->InjectPointerMove({60, 50});
  // At x 60 the pointer is off Label (x 90..110) but still on Panel (x 50..150), so Panel stays
  // entered and logs nothing.
  EXPECT_TRUE(probe->events.empty());
  es_->InjectPointerMove({5, 5});
  EXPECT_EQ(probe->events, (Names{"Panel:exit"}));
  EXPECT_FALSE(es_->IsPointerOverGameObject());
  probe->events.clear();

  // Press inside, release outside: up but no click.
  es_->InjectPointerDown({100, 50});
  // The up goes to the object that took the press, even though the pointer is now over nothing.
  es_->InjectPointerUp({5, 5});
  EXPECT_EQ(std::count(probe->events.begin(), probe->events.end(), "Panel:click1"), 0);
  EXPECT_NE(std::find(probe->events.begin(), probe->events.end(), "Panel:up"), probe->events.end());
  probe->events.clear();

  // A disabled handler gets nothing; neither does an inactive object.
  probe->SetEnabled(false);
  es_->InjectClick({100, 50});
  EXPECT_TRUE(probe->events.empty());
  probe->SetEnabled(true);
  // With Label inactive the ray at the centre falls on Panel itself, so the probe is reached
  // without going through a child.
  label->gameObject()->SetActive(false);
  Frames(1);
  es_->InjectClick({100, 50});
  EXPECT_FALSE(probe->events.empty());
}

TEST_F(EventRoutingTest, ReleaseAfterADragOnThePressedObjectIsUpDropEndAndNoClick) {
  auto* panel = Box("Panel", canvas_, {}, {100, 60});
  auto* probe = panel->gameObject()->AddComponent<Probe>();
  Frames(1);
  SyntheticInput pointer(*es_);
  pointer.Press({100, 50});
  // 20 px is past the 10 px threshold, so the press has become a drag, and returning to the start
  // does not undo that.
  pointer.MoveTo({120, 50}, 2);
  pointer.MoveTo({100, 50}, 2);  // back where it was pressed: still a drag, not a click
  probe->events.clear();
  pointer.Release();
  // Panel is both the dragged object and the one under the pointer, so it receives the drop as
  // well, between up and end.
  EXPECT_EQ(probe->events, (Names{"Panel:up", "Panel:drop", "Panel:end"}));
  probe->events.clear();
  pointer.Click({100, 50});  // within the double-click time of the press before
  // The count goes by presses close in time: the earlier press counts as the first although it
  // ended as a drag without a click.
  EXPECT_EQ(probe->events, (Names{"Panel:down", "Panel:init", "Panel:up", "Panel:click2"}));
}

TEST_F(EventRoutingTest, DragStartsPastTheThresholdAndEndsOnRelease) {
  auto* panel = Box("Panel", canvas_, {}, {100, 60});
  auto* probe = panel->gameObject()->AddComponent<Probe>();
  auto* target = Box("Target", canvas_, {70, 0}, {40, 40});  // right of the panel, x 150..190
  auto* targetProbe = target->gameObject()->AddComponent<Probe>();
  Frames(1);
  // No move came before this press, yet enter is logged ahead of down: the press itself brings the
  // hover state up to date.
  es_->InjectPointerDown({100, 50});
  es_->InjectPointerMove({105, 50});  // 5 px: below the 10 px threshold
  EXPECT_EQ(probe->events, (Names{"Panel:enter", "Panel:down", "Panel:init"}));
  es_->InjectPointerMove({115, 50});
  // The delta runs from the previous pointer position, 115 - 105 = 10, not from the press at x
  // 100. Begin is sent just before this first drag.
  EXPECT_EQ(probe->events.back(), "Panel:drag10");
  EXPECT_EQ(probe->events[probe->events.size() - 2], "Panel:begin");
  es_->InjectPointerMove({170, 50});  // over the target, still dragging the panel
  // 170 - 115 = 55. Drags stay with the object where the drag began, whatever is now under the
  // pointer.
  EXPECT_EQ(probe->events.back(), "Panel:drag55");
  probe->events.clear();
  targetProbe->events.clear();
  es_->InjectPointerUp({170, 50});
  // The release is split: up and end go to the dragged Panel, while the drop goes to Target under
  // the pointer.
  EXPECT_EQ(probe->events, (Names{"Panel:up", "Panel:end"}));
  EXPECT_EQ(targetProbe->events, (Names{"Target:drop"}));
  // The scroll wheel goes to the handler under the pointer.
  es_->InjectScroll({100, 50}, {0, -3});
  // The list still holds the entries of the release, so just the last one is compared.
  EXPECT_EQ(probe->events.back(), "Panel:scroll-3");
}

TEST_F(EventRoutingTest, EventTriggerRoutesByType) {
  auto* img = Box("Trigger", canvas_, {}, {50, 50});
  auto* trigger = img->gameObject()->AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  // Deduction turns the literals into const char*, which gives all the pairs one type; the braced
  // list could not be looped over otherwise.
  for (auto [type, name] :
       {std::pair{EventTriggerType::PointerEnter, "enter"}, std::pair{EventTriggerType::PointerClick, "click"},
        std::pair{EventTriggerType::PointerClick, "click again"}, std::pair{EventTriggerType::Scroll, "scroll"}}) {
    EventTrigger::Entry e;
    e.eventID = type;
    // The name is copied into the listener, but seen is captured by reference, so input may be
    // injected only while this list is alive.
    e.callback.AddListener([&seen, n = std::string(name)](PointerEventData&) { seen.push_back(n); });
    trigger->triggers.push_back(std::move(e));
  }
  Frames(1);
  es_->InjectClick({100, 50});
  es_->InjectScroll({100, 50}, {0, 1});
  // Both click entries run, in the order they were added. The enter comes from the click's own
  // pointer movement, and the press and release leave no trace because no entry asks for them.
  EXPECT_EQ(seen, (Names{"enter", "click", "click again", "scroll"}));
}

// UI walks over an object's components call into those components; a callback that destroys a
// sibling component (or its whole object) must not leave the walk on freed memory. Run under the
// address sanitizer these fail loudly if a walk keeps raw pointers across the callbacks.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/effects/IMeshModifier.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/RaycastResult.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"
#include "support/UIFixture.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

// Destroys the next component on its object (or the object itself) when its callback runs.
class Wrecker : public MonoBehaviour,
                public IPointerClickHandler,
                public IMeshModifier,
                public ICanvasRaycastFilter,
                public ILayoutElement {
 public:
  std::string_view TypeName() const override { return "Wrecker"; }
  void OnPointerClick(PointerEventData&) override { Wreck("click"); }
  void ModifyMesh(VertexHelper&) override { Wreck("mesh"); }
  bool IsRaycastLocationValid(Vector2, Camera*) override {
    Wreck("raycast");
    return true;
  }
  void CalculateLayoutInputHorizontal() override { Wreck("layout"); }
  void Wreck(std::string_view where) {
    if (where != trigger) return;
    if (calls) ++*calls;
    if (wholeObject) {
      Object::DestroyImmediate(gameObject());
    } else if (Ptr<Component> v = victim; v) {
      Object::DestroyImmediate(v.get());
    }
  }
  std::string trigger;
  Ptr<Component> victim;
  bool wholeObject = false;
  int* calls = nullptr;  // outlives the component
};

class DestroyDuringWalkTest : public UIFixture, public testing::WithParamInterface<bool> {
 protected:
  DestroyDuringWalkTest() {
    canvas_ = MakeCanvas();
    es_ = MakeEventSystem();
    box_ = MakeBox("Box", canvas_, {}, {100, 60});
    box_->AddComponent<Image>();
    first_ = box_->AddComponent<Wrecker>();
    second_ = box_->AddComponent<Wrecker>();
    first_->victim = second_.get();
    first_->wholeObject = GetParam();
    first_->calls = &firstCalls_;
    second_->calls = &secondCalls_;
  }
  void Arm(const char* trigger) {
    first_->trigger = trigger;
    second_->trigger = trigger;
  }
  // The first one's callback destroyed the second, which the walk then skipped.
  void ExpectSecondSkipped() {
    EXPECT_EQ(firstCalls_, 1);
    EXPECT_EQ(secondCalls_, 0);
    EXPECT_FALSE(second_);
    EXPECT_EQ(static_cast<bool>(box_), !GetParam());
  }
  GameObject* canvas_;
  EventSystem* es_;
  Ptr<GameObject> box_;
  Ptr<Wrecker> first_, second_;
  int firstCalls_ = 0, secondCalls_ = 0;
};

}  // namespace

TEST_P(DestroyDuringWalkTest, ClickHandlerDestroyingASibling) {
  Frames(1);
  Arm("click");
  es_->InjectClick({100, 50});
  ExpectSecondSkipped();
  Frames(1);
}

TEST_P(DestroyDuringWalkTest, MeshModifierDestroyingASibling) {
  Arm("mesh");
  Frames(1);
  ExpectSecondSkipped();
  Frames(1);
}

TEST_P(DestroyDuringWalkTest, RaycastFilterDestroyingASibling) {
  Frames(1);
  Arm("raycast");
  PointerEventData d;
  d.position = {100, 50};
  std::vector<RaycastResult> results;
  es_->RaycastAll(d, results);
  ExpectSecondSkipped();
}

TEST_P(DestroyDuringWalkTest, LayoutElementDestroyingASibling) {
  Frames(1);
  Arm("layout");
  LayoutRebuilder::ForceRebuildLayoutImmediate(box_->rectTransform());
  ExpectSecondSkipped();
}

INSTANTIATE_TEST_SUITE_P(SiblingOrObject, DestroyDuringWalkTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Object" : "Sibling"; });

namespace {

// Destroys a given object when its registered method "Close" is called.
class Closer : public MonoBehaviour {
 public:
  Closer() {
    RegisterMethod("Close", [this] { Object::DestroyImmediate(victim.get()); });
  }
  std::string_view TypeName() const override { return "Closer"; }
  Ptr<GameObject> victim;
};

class EventOwnerDestroyedTest : public UIFixture {};

}  // namespace

// A persistent call that destroys the object owning the event: the run-time listeners, taken
// together with the persistent calls when the event started, still run.
TEST_F(EventOwnerDestroyedTest, PersistentCallDestroyingTheEventsOwner) {
  auto* canvas = MakeCanvas();
  auto* go = MakeBox("Button", canvas, {}, {50, 50});
  go->AddComponent<Image>();
  auto* button = go->AddComponent<Button>();
  auto* closer = GameObject::Create("Closer")->AddComponent<Closer>();
  closer->victim = go;
  button->onClick.AddPersistentListener(closer, "Close");
  int listened = 0;
  button->onClick.AddListener([&] { ++listened; });
  Ptr<GameObject> alive(go);
  button->Press();
  EXPECT_FALSE(alive);
  EXPECT_EQ(listened, 1);
}

// An event trigger entry whose callback destroys the trigger's object ends the trigger's walk.
TEST_F(EventOwnerDestroyedTest, EventTriggerEntryDestroyingItsObject) {
  auto* canvas = MakeCanvas();
  auto* es = MakeEventSystem();
  auto* go = MakeBox("Trigger", canvas, {}, {50, 50});
  go->AddComponent<Image>();
  auto* trigger = go->AddComponent<EventTrigger>();
  Ptr<GameObject> alive(go);
  int later = 0;
  EventTrigger::Entry close;
  close.callback.AddListener([&](PointerEventData&) { Object::DestroyImmediate(alive.get()); });
  trigger->triggers.push_back(std::move(close));
  EventTrigger::Entry after;
  after.callback.AddListener([&](PointerEventData&) { ++later; });
  trigger->triggers.push_back(std::move(after));
  Frames(1);
  es->InjectClick({100, 50});
  EXPECT_FALSE(alive);
  EXPECT_EQ(later, 0);
  Frames(1);
}

// Switching a toggle on turns its group's other toggles off; a listener of one of those that
// destroys the toggle being switched on (or a third one of the group) leaves the switch sound.
TEST_F(EventOwnerDestroyedTest, GroupListenerDestroyingTheToggleBeingSwitchedOn) {
  auto* canvas = MakeCanvas();
  auto* group = canvas->AddComponent<ToggleGroup>();
  group->allowSwitchOff = true;
  std::vector<Toggle*> toggles;
  for (const char* name : {"A", "B", "C"}) {
    auto* t = MakeBox(name, canvas, {}, {30, 30})->AddComponent<Toggle>();
    t->SetIsOnWithoutNotify(true);
    t->group = Ptr<ToggleGroup>(group);
    toggles.push_back(t);
  }
  Ptr<GameObject> a(toggles[0]->gameObject()), c(toggles[2]->gameObject());
  Toggle* b = toggles[1];
  b->SetIsOnWithoutNotify(false);
  int cChanges = 0;
  toggles[0]->onValueChanged.AddListener([&](bool) {
    Object::DestroyImmediate(b->gameObject());
    Object::DestroyImmediate(c.get());
  });
  toggles[2]->onValueChanged.AddListener([&](bool) { ++cChanges; });
  Ptr<GameObject> bAlive(b->gameObject());
  b->SetIsOn(true);
  EXPECT_FALSE(bAlive);
  EXPECT_FALSE(c);
  EXPECT_EQ(cChanges, 0);
  ASSERT_TRUE(a);
  EXPECT_FALSE(a->GetComponent<Toggle>()->isOn());
}

// A slider whose value-changed listener destroys it when its range moves.
TEST_F(EventOwnerDestroyedTest, SliderListenerDestroyingTheSliderOnARangeChange) {
  auto* canvas = MakeCanvas();
  auto* go = MakeBox("Slider", canvas, {}, {100, 20});
  auto* slider = go->AddComponent<Slider>();
  slider->SetValue(0.5f);
  Ptr<GameObject> alive(go);
  slider->onValueChanged.AddListener([&](float) { Object::DestroyImmediate(alive.get()); });
  slider->SetMinValue(0.75f);
  EXPECT_FALSE(alive);
}

namespace {

// Destroys `victim` (its own object when unset) from the pointer callback named by `trigger`.
class PointerWrecker : public MonoBehaviour,
                       public IPointerEnterHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler {
 public:
  std::string_view TypeName() const override { return "PointerWrecker"; }
  void OnPointerEnter(PointerEventData&) override { Wreck("enter"); }
  void OnPointerDown(PointerEventData&) override { Wreck("down"); }
  void OnPointerUp(PointerEventData&) override { Wreck("up"); }
  void OnPointerClick(PointerEventData&) override { Wreck("click"); }
  void Wreck(std::string_view where) {
    if (where != trigger) return;
    Object* target = victim ? victim.get() : gameObject();
    Object::DestroyImmediate(target);
  }
  std::string trigger;
  Ptr<Object> victim;
};

struct PointerCase {
  const char* trigger;
  bool destroyEventSystem;
};

class PointerCallbackDestroyTest : public UIFixture, public testing::WithParamInterface<PointerCase> {};

}  // namespace

// Pointer input keeps going (or stops cleanly) when a handler destroys the object under the
// pointer or the event system itself, at each stage of a press.
TEST_P(PointerCallbackDestroyTest, HandlerDestroyingItsObjectOrTheEventSystem) {
  auto* canvas = MakeCanvas();
  auto* es = MakeEventSystem();
  auto* go = MakeBox("Target", canvas, {}, {50, 50});
  go->AddComponent<Image>();
  auto* wrecker = go->AddComponent<PointerWrecker>();
  wrecker->trigger = GetParam().trigger;
  if (GetParam().destroyEventSystem) wrecker->victim = es->gameObject();
  Ptr<GameObject> target(go);
  Ptr<EventSystem> system(es);
  Frames(1);
  es->InjectPointerMove({100, 50});
  if (system) es->InjectClick({100, 50});
  if (system) es->InjectPointerMove({5, 5});
  EXPECT_NE(static_cast<bool>(target), !GetParam().destroyEventSystem);
  EXPECT_NE(static_cast<bool>(system), GetParam().destroyEventSystem);
  Frames(1);
}

INSTANTIATE_TEST_SUITE_P(Stages, PointerCallbackDestroyTest,
                         testing::Values(PointerCase{"enter", false}, PointerCase{"down", false},
                                         PointerCase{"up", false}, PointerCase{"click", false},
                                         PointerCase{"enter", true}, PointerCase{"down", true}, PointerCase{"up", true},
                                         PointerCase{"click", true}),
                         [](const testing::TestParamInfo<PointerCase>& info) {
                           return std::string(info.param.trigger) +
                                  (info.param.destroyEventSystem ? "System" : "Object");
                         });

namespace {

// A raycast filter that destroys `victim` the first time it is asked.
class Saboteur : public MonoBehaviour, public ICanvasRaycastFilter {
 public:
  std::string_view TypeName() const override { return "Saboteur"; }
  bool IsRaycastLocationValid(Vector2, Camera*) override {
    if (Ptr<Object> v = victim; v) {
      victim.reset();
      Object::DestroyImmediate(v.get());
    }
    return true;
  }
  Ptr<Object> victim;
};

}  // namespace

// A raycast filter that destroys another graphic, its canvas or another canvas while the
// raycasters are still walking them.
TEST_F(EventOwnerDestroyedTest, RaycastFilterDestroyingOtherGraphicsOrCanvases) {
  for (const char* victim : {"other", "canvas", "second canvas"}) {
    SCOPED_TRACE(victim);
    auto* canvas = MakeCanvas("First");
    auto* second = MakeCanvas("Second");
    auto* es = MakeEventSystem();
    auto* a = MakeBox("A", canvas, {}, {50, 50});
    a->AddComponent<Image>();
    auto* b = MakeBox("B", canvas, {}, {50, 50});
    b->AddComponent<Image>();
    MakeBox("C", second, {}, {50, 50})->AddComponent<Image>();
    const Ptr<GameObject> roots[] = {canvas, second};
    Object* target = std::string_view(victim) == "canvas"  ? static_cast<Object*>(canvas)
                     : std::string_view(victim) == "other" ? nullptr
                                                           : static_cast<Object*>(second);
    auto* sa = a->AddComponent<Saboteur>();
    auto* sb = b->AddComponent<Saboteur>();
    sa->victim = target ? target : b;
    sb->victim = target ? target : a;
    Frames(1);
    PointerEventData d;
    d.position = {100, 50};
    std::vector<RaycastResult> results;
    es->RaycastAll(d, results);
    for (const RaycastResult& r : results) EXPECT_TRUE(r.gameObject) << "a hit on a destroyed object";
    Object::DestroyImmediate(es->gameObject());
    for (const Ptr<GameObject>& go : roots) {
      if (go) Object::DestroyImmediate(go.get());
    }
  }
}

// The press raycast lasts until release; the canvas it hit may go first.
TEST_F(EventOwnerDestroyedTest, PressRaycastOutlivesItsCanvas) {
  auto* canvas = MakeCanvas();
  auto* es = MakeEventSystem();
  MakeBox("Box", canvas, {}, {50, 50})->AddComponent<Image>();
  Frames(1);
  es->InjectPointerDown({100, 50});
  ASSERT_TRUE(es->pointerData(0)->pointerPressRaycast.module);
  Object::DestroyImmediate(canvas);
  EXPECT_EQ(es->pointerData(0)->pressEventCamera(), nullptr);
  EXPECT_FALSE(es->pointerData(0)->pointerPressRaycast.graphic);
  es->InjectPointerUp({100, 50});
}

namespace {

// A layout element that destroys `victim` when the vertical sizes are gathered, after its group
// has listed its children for the horizontal pass.
class VerticalWrecker : public MonoBehaviour, public ILayoutElement {
 public:
  std::string_view TypeName() const override { return "VerticalWrecker"; }
  void CalculateLayoutInputVertical() override {
    if (Ptr<Object> v = victim; v) {
      victim.reset();
      Object::DestroyImmediate(v.get());
    }
  }
  Ptr<Object> victim;
};

}  // namespace

// A child destroyed between a layout group's passes drops out of the group's later ones.
TEST_F(EventOwnerDestroyedTest, LayoutGroupChildDestroyedBetweenPasses) {
  auto* canvas = MakeCanvas();
  auto* column = MakeBox("Column", canvas, {}, {100, 300});
  column->AddComponent<VerticalLayoutGroup>();
  auto* first = MakeBox("First", column, {}, {10, 10});
  auto* second = MakeBox("Second", column, {}, {10, 10});
  second->AddComponent<VerticalWrecker>()->victim = first;
  Ptr<GameObject> firstAlive(first);
  LayoutRebuilder::ForceRebuildLayoutImmediate(column->rectTransform());
  EXPECT_FALSE(firstAlive);
  EXPECT_NEAR(second->rectTransform()->rect().width, 100, 1e-3f);
}

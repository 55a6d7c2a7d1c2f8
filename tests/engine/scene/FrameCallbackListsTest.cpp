// Per-frame walks visit only components whose type overrides the callback, in creation order,
// and stay exact while callbacks enable, disable, move or destroy components during the walk.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FrameCallbacks.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

// Checks which components the per-frame walks call and in what order, by running frames and
// reading back what the callbacks logged. Small behaviour classes override different sets of
// callbacks; FrameCallbacksOf finds such a set at compile time, pinned down by the static_asserts,
// while listedFor gives the list lengths at run time. Ticker and its kin write their tags into the
// list g_updates points to, which the fixture sets for the length of one test. Frame clears that
// list, runs one frame and returns what was logged.
std::vector<std::string>* g_updates = nullptr;

class Passive : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "Passive"; }
  void OnEnable() override {}
};

// Records its Update; `act` lets a test change the world from inside the walk.
class Ticker : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "Ticker"; }
  void Update() override {
    // Logged before act runs, so a Ticker whose act destroys it still shows up for this frame.
    if (g_updates) g_updates->push_back(tag);
    // Moves the function out and clears act before the call. It therefore runs once, and since the
    // callable now lives outside the component, an act that destroys this very Ticker does not
    // destroy the function being run.
    if (act) std::exchange(act, nullptr)();
  }
  std::string tag;
  std::function<void()> act;
};

class Busy : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "Busy"; }
  void Update() override {}
  void LateUpdate() override {}
  void OnGUI() override {}
};

class TickerChild : public Ticker {};  // inherits the override

// Overrides again below a type that overrides: a call made for the parent's type would miss it.
class Retagger : public Ticker {
 public:
  std::string_view TypeName() const override { return "Retagger"; }
  void Update() override {
    // The prefix shows which override ran: the tag "plain" is logged as "replain" here, and would
    // stay "plain" if Ticker's Update were called instead.
    if (g_updates) g_updates->push_back("re" + tag);
  }
};

// Overrides every walked callback privately, out of reach of a direct call.
class PrivateSteps : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "PrivateSteps"; }
  std::string tag;

 private:
  // Adds the callback's name to the tag, so a single log shows the order of all four walks.
  void Record(const char* callback) {
    if (g_updates) g_updates->push_back(tag + "." + callback);
  }
  void FixedUpdate() override { Record("fixed"); }
  void Update() override { Record("update"); }
  void LateUpdate() override { Record("late"); }
  void OnGUI() override { Record("gui"); }
};

class StartsAndSteps : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "StartsAndSteps"; }
  void Start() override {}
  void FixedUpdate() override {}
};

class HiddenOverride : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "HiddenOverride"; }

 private:
  void LateUpdate() override {}  // out of the check's reach: counted, never missed
};

constexpr FrameCallbackSet Bits(std::initializer_list<FrameCallback> callbacks) {
  FrameCallbackSet set = 0;
  for (FrameCallback c : callbacks) set |= FrameCallbackBit(c);
  return set;
}

using enum FrameCallback;
static_assert(FrameCallbacksOf<Passive>() == 0);
static_assert(FrameCallbacksOf<Ticker>() == Bits({Update}));
static_assert(FrameCallbacksOf<Busy>() == Bits({Update, LateUpdate, OnGUI}));
static_assert(FrameCallbacksOf<TickerChild>() == Bits({Update}));
static_assert(FrameCallbacksOf<StartsAndSteps>() == Bits({Start, FixedUpdate}));
static_assert(FrameCallbacksOf<HiddenOverride>() == Bits({LateUpdate}));

class FrameCallbackListsTest : public testing_support::PlayerFixture {
 protected:
  FrameCallbackListsTest() { g_updates = &updates; }
  ~FrameCallbackListsTest() override { g_updates = nullptr; }
  World& world() { return player().world(); }
  std::vector<std::string> Listed() {
    return {std::to_string(world().listedFor(FixedUpdate)), std::to_string(world().listedFor(Update)),
            std::to_string(world().listedFor(LateUpdate)), std::to_string(world().listedFor(OnGUI))};
  }
  // The Update calls of one frame.
  std::vector<std::string> Frame() {
    updates.clear();
    Frames(1);
    return updates;
  }
  Ticker* AddTicker(GameObject* go, std::string tag) {
    auto* t = go->AddComponent<Ticker>();
    // AddComponent may already have woken the component, but the tag is read no sooner than its
    // first Update, so setting it here is early enough.
    t->tag = std::move(tag);
    return t;
  }
  std::vector<std::string> updates;
};

using V = std::vector<std::string>;

TEST_F(FrameCallbackListsTest, ComponentsAreListedOnlyUnderTheCallbacksTheirTypeOverrides) {
  GameObject* go = GameObject::Create("o");
  go->AddComponent<Passive>();
  go->AddComponent<Ticker>();
  go->AddComponent<Busy>();
  go->AddComponent<StartsAndSteps>();
  go->AddComponent<HiddenOverride>();
  // FixedUpdate, Update, LateUpdate, OnGUI.
  EXPECT_EQ(Listed(), (V{"1", "2", "2", "1"}));

  // By registry name the type's own set holds; a plain factory's component is listed everywhere.
  ComponentRegistry::Register<Busy>("FrameListsBusy");
  // The factory returns a bare Component pointer, so the concrete type is lost. A Passive, which
  // overrides none of the callbacks, therefore adds one to all four lists, while the registered
  // Busy adds one to three: 1, 2, 2, 1 becomes 2, 4, 4, 3.
  ComponentRegistry::Register("FrameListsPlain", [] { return std::unique_ptr<Component>(new Passive()); });
  ASSERT_NE(go->AddComponent("FrameListsBusy"), nullptr);
  Component* plain = go->AddComponent("FrameListsPlain");
  ASSERT_NE(plain, nullptr);
  ComponentRegistry::Unregister("FrameListsBusy");
  ComponentRegistry::Unregister("FrameListsPlain");
  EXPECT_EQ(Listed(), (V{"2", "4", "4", "3"}));

  // Destroyed components leave the lists at the end of the frame; unwoken ones never join.
  Object::DestroyImmediate(plain);
  // Destroy waits for the end of the frame, hence the Frames call before counting. The plain
  // Passive lowers all four counts by one and the Ticker lowers Update by another: 2, 4, 4, 3
  // becomes 1, 2, 3, 2.
  Object::Destroy(go->GetComponent<Ticker>());
  GameObject* inactive = GameObject::Create("inactive");
  inactive->SetActive(false);
  inactive->AddComponent<Busy>();
  Frames(1);
  EXPECT_EQ(Listed(), (V{"1", "2", "3", "2"}));
}

TEST_F(FrameCallbackListsTest, EachComponentGetsItsOwnTypesCallbacks) {
  GameObject* go = GameObject::Create("o");
  AddTicker(go, "ticker");
  go->AddComponent<TickerChild>()->tag = "child";
  go->AddComponent<Retagger>()->tag = "tagger";
  go->AddComponent<PrivateSteps>()->tag = "private";
  // Added both ways: registered through the type, and through plain factories that tell the
  // registry nothing about it. Either way the call must reach the most derived override, private
  // ones included.
  ComponentRegistry::Register<Retagger>("FrameListsRetagger");
  ComponentRegistry::Register("FrameListsPlainRetagger", [] { return std::unique_ptr<Component>(new Retagger()); });
  ComponentRegistry::Register("FrameListsPlainPrivate", [] { return std::unique_ptr<Component>(new PrivateSteps()); });
  static_cast<Retagger*>(go->AddComponent("FrameListsRetagger"))->tag = "registered";
  static_cast<Retagger*>(go->AddComponent("FrameListsPlainRetagger"))->tag = "plain";
  static_cast<PrivateSteps*>(go->AddComponent("FrameListsPlainPrivate"))->tag = "plainprivate";
  for (const char* name : {"FrameListsRetagger", "FrameListsPlainRetagger", "FrameListsPlainPrivate"})
    ComponentRegistry::Unregister(name);

  player().mutableTime().fixedDeltaTime = player().settings().frameStep;  // one fixed step a frame
  Frames(1);                                                              // starts them
  updates.clear();
  Frames(1);
  // All components finish one callback before the next begins, and within each callback they go in
  // creation order, whatever their type or the way they were added.
  EXPECT_EQ(updates, (V{"private.fixed", "plainprivate.fixed", "ticker", "child", "retagger", "private.update",
                        "reregistered", "replain", "plainprivate.update", "private.late", "plainprivate.late",
                        "private.gui", "plainprivate.gui"}));
}

TEST_F(FrameCallbackListsTest, AComponentThatStopsAndResumesKeepsItsPlace) {
  struct Case {
    const char* name;
    std::function<void(GameObject*object, GameObject*parent)> stop, resume;
  };
  // Captured by reference, because each turn of the loop below makes a new hidden object after
  // these functions were built.
  GameObject* hidden = nullptr;  // an inactive object to move under
  const std::vector<Case> cases = {
      {"disabled", [](GameObject* o, GameObject*) { o->GetComponent<Ticker>()->SetEnabled(false); },
       [](GameObject* o, GameObject*) { o->GetComponent<Ticker>()->SetEnabled(true); }},
      {"object inactive", [](GameObject* o, GameObject*) { o->SetActive(false); },
       [](GameObject* o, GameObject*) { o->SetActive(true); }},
      {"parent inactive", [](GameObject*, GameObject* p) { p->SetActive(false); },
       [](GameObject*, GameObject* p) { p->SetActive(true); }},
      {"moved under an inactive object",
       [&](GameObject* o, GameObject*) { o->transform()->SetParent(hidden->transform()); },
       [](GameObject* o, GameObject* p) { o->transform()->SetParent(p->transform()); }},
      {"parent inactive inside a batch",
       [&](GameObject*, GameObject* p) {
         world().BeginBatch();
         p->SetActive(false);
         world().EndBatch({p});
       },
       [&](GameObject*, GameObject* p) {
         world().BeginBatch();
         p->SetActive(true);
         world().EndBatch({p});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* first = GameObject::Create("first");
    GameObject* parent = GameObject::Create("parent");
    GameObject* middle = GameObject::Create("middle");
    middle->transform()->SetParent(parent->transform());
    GameObject* last = GameObject::Create("last");
    AddTicker(first, "a");
    // Passive and Busy log nothing. They put other components between the Tickers, so b has to
    // find its place again among neighbours that are in the Update list and some that are not.
    first->AddComponent<Passive>();
    AddTicker(middle, "b");
    last->AddComponent<Busy>();
    AddTicker(last, "c");
    EXPECT_EQ(Frame(), (V{"a", "b", "c"}));
    c.stop(middle, parent);
    EXPECT_EQ(Frame(), (V{"a", "c"}));
    EXPECT_EQ(Frame(), (V{"a", "c"}));
    c.resume(middle, parent);
    EXPECT_EQ(Frame(), (V{"a", "b", "c"}));
    // The middle object is not named because it is under its parent again after the resume and
    // goes with it.
    for (GameObject* go : {first, parent, last, hidden}) Object::DestroyImmediate(go);
  }
}

TEST_F(FrameCallbackListsTest, ChangesMadeDuringAWalkTakeEffectAtOnce) {
  GameObject* go = GameObject::Create("o");
  GameObject* other = GameObject::Create("other");
  Ticker* earlier = AddTicker(go, "earlier");
  Ticker* driver = AddTicker(go, "driver");
  Ticker* disabled = AddTicker(go, "disabled");
  Ticker* destroyed = AddTicker(go, "destroyed");
  Ticker* reenabled = AddTicker(go, "reenabled");
  // Sits on an object of its own, so that switching that object off stops this Ticker alone.
  AddTicker(other, "deactivated");
  Ticker* self = AddTicker(go, "self");
  EXPECT_EQ(Frame(), (V{"earlier", "driver", "disabled", "destroyed", "reenabled", "deactivated", "self"}));
  // Switched off before the walk so that driver can bring it back during it. Its place is after
  // driver, so it still gets its Update in that frame.
  reenabled->SetEnabled(false);
  Ptr<Ticker> destroyedRef = destroyed;
  driver->act = [&] {
    // This one has had its Update by now, so it is in this frame's log and missing from the next.
    // The disabled, destroyed and deactivated ones come after driver and must lose theirs in this
    // very frame.
    Object::DestroyImmediate(earlier);
    disabled->SetEnabled(false);
    Object::DestroyImmediate(destroyed);
    reenabled->SetEnabled(true);
    other->SetActive(false);
    AddTicker(go, "added");  // wakes now, starts next frame
  };
  self->act = [&] { Object::DestroyImmediate(self); };
  EXPECT_EQ(Frame(), (V{"earlier", "driver", "reenabled", "self"}));
  EXPECT_FALSE(destroyedRef);
  EXPECT_EQ(Frame(), (V{"driver", "reenabled", "added"}));
  // driver, disabled, reenabled, deactivated, added.
  EXPECT_EQ(world().listedFor(Update), 5u);
}

}  // namespace

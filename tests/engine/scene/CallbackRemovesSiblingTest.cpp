// A callback that destroys a component of its own object at once, while the engine is walking that
// object's components: the walk must skip the destroyed one, never touch it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

// Destroys components, objects and parents from inside callbacks and checks what is left and which
// callbacks the dying ones still got. Remover and the behaviours local to the tests do the
// destroying or moving, while Victim writes each callback it gets into the list g_calls points to.
// The fixture points g_calls at its own list for the length of one test. Where a test clears the
// list after its set-up, only the calls caused by the step under test are left to compare.
std::vector<std::string>* g_calls = nullptr;

// Destroys `victim` immediately from the callback named `when`.
class Remover : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "Remover"; }
  Remover() {
    RegisterMethod("Ping", [this] { Fire("Ping"); });
  }
  // Empty until a test sets it, and empty matches no callback, so wake-up calls made before that
  // destroy nothing.
  std::string when;
  // Turns false once its target is destroyed, so a Remover that fires again later does nothing the
  // second time.
  Ptr<Component> victim;
  void Fire(const char* callback) {
    if (when == callback && victim) Object::DestroyImmediate(victim.get());
  }
  void Awake() override { Fire("Awake"); }
  void OnEnable() override { Fire("OnEnable"); }
  void OnDisable() override { Fire("OnDisable"); }
  void OnDestroy() override { Fire("OnDestroy"); }
  void OnTransformChildrenChanged() override { Fire("ChildrenChanged"); }
  void OnApplicationFocus(bool) override { Fire("Focus"); }
  void OnApplicationPause(bool) override { Fire("Pause"); }
};

class Victim : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "Victim"; }
  Victim() {
    RegisterMethod("Ping", [] { Note("Ping"); });
  }
  static void Note(const char* what) {
    if (g_calls) g_calls->push_back(what);
  }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnTransformChildrenChanged() override { Note("ChildrenChanged"); }
  void OnApplicationFocus(bool) override { Note("Focus"); }
  void OnApplicationPause(bool) override { Note("Pause"); }
};

class CallbackRemovesSiblingTest : public testing_support::PlayerFixture {
 protected:
  CallbackRemovesSiblingTest() { g_calls = &calls; }
  // Reset before the list and the base fixture are destroyed, so a Victim that ends during their
  // teardown finds null in Note and does not write to a dead list.
  ~CallbackRemovesSiblingTest() override { g_calls = nullptr; }
  std::vector<std::string> calls;
};

TEST_F(CallbackRemovesSiblingTest, WalksSkipAComponentDestroyedByAnEarlierOne) {
  struct Case {
    const char* when;
    // Builds the object (or not) and triggers the walk in which `when` fires.
    std::function<void(GameObject*&, Remover*&)> run;
  };
  // The Remover is added first so that it is visited first: it has to fire while the Victim is
  // still ahead in the same walk.
  const auto build = [](GameObject*& go, Remover*& remover) {
    go = GameObject::Create("o");
    remover = go->AddComponent<Remover>();
    remover->victim = go->AddComponent<Victim>();
  };
  const std::vector<Case> cases = {
      {"OnEnable",
       [&](GameObject*& go, Remover*& remover) {
         build(go, remover);
         // Adding to an active object has already enabled both components, so the object is
         // switched off and on again to get a second OnEnable walk, this time with the callback
         // name set.
         go->SetActive(false);
         remover->when = "OnEnable";
         go->SetActive(true);
       }},
      {"OnDisable",
       [&](GameObject*& go, Remover*& remover) {
         build(go, remover);
         remover->when = "OnDisable";
         go->SetActive(false);
       }},
      {"Ping",
       [&](GameObject*& go, Remover*& remover) {
         build(go, remover);
         remover->when = "Ping";
         go->SendMessage("Ping");
       }},
      {"ChildrenChanged",
       [&](GameObject*& go, Remover*& remover) {
         build(go, remover);
         remover->when = "ChildrenChanged";
         GameObject::Create("child")->transform()->SetParent(go->transform());
       }},
      {"Focus",
       [&](GameObject*& go, Remover*& remover) {
         build(go, remover);
         remover->when = "Focus";
         player().SetFocus(false);
       }},
      {"Pause",
       [&](GameObject*& go, Remover*& remover) {
         build(go, remover);
         remover->when = "Pause";
         player().SetPause(true);
       }},
      {"Awake",
       [&](GameObject*& go, Remover*& remover) {
         // Components added in a batch wake together at its end.
         World& world = player().world();
         // Outside a batch AddComponent would wake the Remover before its name and victim are set,
         // and Awake would find nothing to destroy. Inside one, waking is held back until
         // EndBatch, so the Victim is destroyed without having woken and the log can stay empty.
         world.BeginBatch();
         go = GameObject::Create("o");
         remover = go->AddComponent<Remover>();
         remover->when = "Awake";
         remover->victim = go->AddComponent<Victim>();
         world.EndBatch({go});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    calls.clear();
    GameObject* go = nullptr;
    Remover* remover = nullptr;
    c.run(go, remover);
    EXPECT_EQ(go->GetComponent<Victim>(), nullptr);
    // Nothing reached the victim after its end (one that never woke gets no end callback).
    if (!calls.empty()) {
      EXPECT_EQ(calls.back(), "OnDestroy");
    }
    // At most one rather than exactly one, since the Victim of the Awake case never woke.
    EXPECT_LE(std::count(calls.begin(), calls.end(), "OnDestroy"), 1);
    Object::DestroyImmediate(go);
  }
}

TEST_F(CallbackRemovesSiblingTest, DestroyingAComponentOfAnObjectBeingDestroyedWaitsForTheObject) {
  // In both callbacks the object is already being destroyed. A nested request that ran at once
  // would pull the Victim out from under the destruction that is about to end it, or end it twice.
  for (const char* when : {"OnDisable", "OnDestroy"}) {
    SCOPED_TRACE(when);
    calls.clear();
    GameObject* go = GameObject::Create("o");
    auto* remover = go->AddComponent<Remover>();
    remover->victim = go->AddComponent<Victim>();
    remover->when = when;
    Object::DestroyImmediate(go);
    // The victim ends with its object, each callback once.
    EXPECT_EQ(calls, (std::vector<std::string>{"OnEnable", "OnDisable", "OnDestroy"}));
  }
  EXPECT_EQ(player().world().objectCount(), 0u);
}

TEST_F(CallbackRemovesSiblingTest, ObjectDestroyedByItsOwnDeactivationWhileReparented) {
  class SelfDestroyer : public MonoBehaviour {
   public:
    std::string_view TypeName() const override { return "SelfDestroyer"; }
    // Runs inside SetParent, at the moment the move under an inactive parent switches the object
    // off, so neither parent may be left holding it when SetParent returns.
    void OnDisable() override { Object::DestroyImmediate(gameObject()); }
  };
  GameObject* oldParent = GameObject::Create("old");
  auto* watcher = oldParent->AddComponent<Victim>();
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  GameObject* go = GameObject::Create("o");
  go->transform()->SetParent(oldParent->transform());
  go->AddComponent<SelfDestroyer>();
  calls.clear();
  go->transform()->SetParent(hidden->transform());  // deactivates it; it destroys itself
  EXPECT_EQ(oldParent->transform()->childCount(), 0);
  EXPECT_EQ(hidden->transform()->childCount(), 0);
  EXPECT_EQ(player().world().objectCount(), 2u);
  EXPECT_EQ(calls, (std::vector<std::string>{"ChildrenChanged"}));  // the old parent lost its child
  EXPECT_EQ(oldParent->GetComponent<Victim>(), watcher);
}

TEST_F(CallbackRemovesSiblingTest, DestroyCallbacksDestroyingMoreRunAfterTheDestructionUnderWay) {
  // A dying child takes its parent along; a dying component takes its own object along; one
  // root takes another along while the scene is unloaded.
  class Takes : public MonoBehaviour {
   public:
    std::string_view TypeName() const override { return "Takes"; }
    Ptr<Object> other;
    void OnDestroy() override {
      // The prefix keeps this entry apart from a Victim's plain OnDestroy, which the exact count
      // at the end of the test relies on.
      Victim::Note("Takes:OnDestroy");
      if (other) Object::DestroyImmediate(other.get());
    }
  };
  GameObject* parent = GameObject::Create("parent");
  parent->AddComponent<Victim>();
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Takes>()->other = parent;
  calls.clear();
  Object::DestroyImmediate(child);
  // The parent first hears its child leave, then goes itself.
  EXPECT_EQ(calls, (std::vector<std::string>{"Takes:OnDestroy", "ChildrenChanged", "OnDisable", "OnDestroy"}));
  EXPECT_EQ(player().world().objectCount(), 0u);

  GameObject* self = GameObject::Create("self");
  auto* takes = self->AddComponent<Takes>();
  takes->other = self;
  // The request for the object comes from inside the component's own destruction, and the object
  // too is gone by the time this returns.
  Object::DestroyImmediate(takes);
  EXPECT_EQ(player().world().objectCount(), 0u);

  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  second->AddComponent<Victim>();
  first->AddComponent<Takes>()->other = second;
  calls.clear();
  // The second object is wanted twice, by the OnDestroy of the first and by the unload itself, yet
  // its Victim may end only once.
  player().world().UnloadSceneObjects();
  EXPECT_EQ(player().world().objectCount(), 0u);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnDestroy"), 1);
}

TEST_F(CallbackRemovesSiblingTest, ObjectsMovedIntoOrOutOfADyingTreeLeaveNoDanglingParent) {
  class Mover : public MonoBehaviour {
   public:
    std::string_view TypeName() const override { return "Mover"; }
    Ptr<Transform> moveOut;  // a dying child sent to a surviving parent
    Ptr<Transform> survivor;
    void OnDisable() override {
      // The move is asked for while the old parent is already dying. The child must not outlive it
      // under the survivor: the object count of 1 and the survivor's child count of 0 check that
      // it went with the tree.
      if (moveOut) moveOut->SetParent(survivor.get());
    }
    void OnDestroy() override {
      // Something spawned under the dying object while it goes.
      GameObject* spawned = GameObject::Create("spawned");
      // The Victim is added while the spawned object is still an active root, so it wakes at once.
      // Only then is the object put under the dying one, which takes it along.
      spawned->AddComponent<Victim>();
      spawned->transform()->SetParent(transform());
    }
  };
  GameObject* survivor = GameObject::Create("survivor");
  GameObject* dying = GameObject::Create("dying");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(dying->transform());
  auto* mover = dying->AddComponent<Mover>();
  mover->moveOut = child->transform();
  mover->survivor = survivor->transform();
  calls.clear();
  Object::DestroyImmediate(dying);
  EXPECT_EQ(player().world().objectCount(), 1u);
  EXPECT_EQ(survivor->transform()->childCount(), 0);
  EXPECT_EQ(GameObject::Find("spawned"), nullptr);
  // The spawned object woke, so it ends properly.
  EXPECT_EQ(calls, (std::vector<std::string>{"OnEnable", "OnDisable", "OnDestroy"}));
  // Two more frames, so that a behaviour left behind in a list would be visited here.
  Frames(2);
}

TEST_F(CallbackRemovesSiblingTest, ComponentAddedWhileItsObjectIsDestroyedNeverWakes) {
  class Adder : public MonoBehaviour {
   public:
    std::string_view TypeName() const override { return "Adder"; }
    // The Victim joins an object whose own end is under way. It gets neither OnEnable nor the end
    // callbacks, and no behaviour may stay listed for it.
    void OnDestroy() override { gameObject()->AddComponent<Victim>(); }
  };
  GameObject* go = GameObject::Create("o");
  go->AddComponent<Adder>();
  Object::DestroyImmediate(go);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(player().world().Behaviours().empty());
  Frames(2);  // a woken, deleted behaviour would be updated here
}

}  // namespace

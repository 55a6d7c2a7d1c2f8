// Component lifecycle order, activation, destruction and error isolation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

// Drives a player through frames and checks which callbacks run, in what order, by comparing a
// journal of strings. Recorder writes "tag:callback" into the vector g_journal points at, and the
// fixture aims that pointer at its own member for the length of a test. Take() hands over the
// entries and empties the journal, so an expectation covers just what happened since the previous
// Take(). Lookups, object counts and Ptr references check the world's own state beside the
// journal.
std::vector<std::string>* g_journal = nullptr;

class Recorder : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "Recorder"; }
  std::string tag = "r";
  bool throwInUpdate = false;
  // The tag is read at the moment of the call, so a tag assigned after AddComponent on an active
  // object comes too late for Awake and OnEnable. With no journal set, the call does nothing.
  void Note(const char* what) {
    if (g_journal) g_journal->push_back(tag + ":" + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    // Noted before the throw, so a throwing Update still leaves its entry.
    Note("Update");
    if (throwInUpdate) throw std::runtime_error("boom in update");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Unfocus"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
};

class LifecycleTest : public testing_support::PlayerFixture {
 protected:
  LifecycleTest() { g_journal = &journal; }
  // Runs before the journal member and the base fixture are destroyed, so a callback during the
  // base teardown finds null instead of a dead vector.
  ~LifecycleTest() override { g_journal = nullptr; }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  std::vector<std::string> journal;
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, FirstFrameRunsCallbacksInEngineOrder) {
  Time::SetFixedDeltaTime(0.01f);
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>();
  // Both callbacks run inside AddComponent, before any frame; Start waits for the first frame.
  EXPECT_EQ(Take(), (V{"r:Awake", "r:OnEnable"}));
  // The first frame has no elapsed time; the second carries one 0.01 s fixed step.
  Frames(1);
  EXPECT_EQ(Take(), (V{"r:Start", "r:Update", "r:LateUpdate", "r:OnGUI"}));
  Frames(1);
  EXPECT_EQ(Take(), (V{"r:FixedUpdate", "r:Update", "r:LateUpdate", "r:OnGUI"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnActivationAndDisablesOnDeactivation) {
  GameObject* parent = GameObject::Create("p");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c");
  child->transform()->SetParent(parent->transform());
  // No callback has run yet because the parent is inactive, so the tag is in place before Awake
  // and the journal later says "c:Awake", not "r:Awake".
  child->AddComponent<Recorder>()->tag = "c";
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(GameObject::Find("c"), nullptr);  // find sees active objects only

  parent->SetActive(true);
  EXPECT_EQ(Take(), (V{"c:Awake", "c:OnEnable"}));
  EXPECT_EQ(GameObject::Find("c"), child);
  parent->SetActive(false);
  EXPECT_EQ(Take(), (V{"c:OnDisable"}));
  // The object was switched on and off with no frame between, so Start was never reached. These
  // frames check that it is not still pending.
  Frames(2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
  GameObject* go = GameObject::Create("a");
  // The object must be inactive while the component is added; on an active one, OnEnable would run
  // inside AddComponent, before SetEnabled(false).
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  r->SetEnabled(false);
  go->SetActive(true);
  // Awake needs only an active object, while OnEnable also needs the component to be enabled.
  EXPECT_EQ(Take(), (V{"r:Awake"}));
  Frames(1);
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Take(), (V{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate", "r:OnGUI"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndClearsReferences) {
  GameObject* go = GameObject::Create("doomed");
  GameObject* child = GameObject::Create("kid");
  child->transform()->SetParent(go->transform());
  // A Ptr turns false once its target is destroyed, which a raw pointer cannot show; go itself
  // must not be used after the next frame.
  Ptr<Recorder> r = go->AddComponent<Recorder>();
  Ptr<GameObject> kid = child;
  Frames(1);
  Take();
  Object::Destroy(go);
  EXPECT_TRUE(r);  // still usable until the frame ends
  Frames(1);
  auto j = Take();
  // The doomed object still gets its whole frame, and OnDisable and OnDestroy come after OnGUI.
  EXPECT_EQ(j, (V{"r:Update", "r:LateUpdate", "r:OnGUI", "r:OnDisable", "r:OnDestroy"}));
  EXPECT_FALSE(r);
  // The child was never passed to Destroy; it goes with its parent.
  EXPECT_FALSE(kid);
  EXPECT_EQ(player().world().objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyedObjectsLeaveLookupsAndCreationOrderIntact) {
  // Destroying objects one by one, past the point where the world closes up its list, never
  // shows a destroyed object and keeps the survivors and later objects in creation order.
  std::vector<std::string> alive;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 10; ++i) {
    objects.push_back(GameObject::Create("o" + std::to_string(i)));
    alive.push_back("o" + std::to_string(i));
  }
  auto roots = [&] {
    std::vector<std::string> names;
    for (GameObject* go : player().world().RootObjects()) names.push_back(go->name());
    return names;
  };
  // The order mixes middle, first and last places. The indices stay valid because the objects
  // vector is never shortened, and o1, o4, o6 and o8 are left at the end.
  for (int i : {2, 7, 0, 5, 9, 3}) {
    Object::DestroyImmediate(objects[i]);
    std::erase(alive, "o" + std::to_string(i));
    // Comparing whole lists checks membership and creation order at once.
    EXPECT_EQ(roots(), alive) << "after o" << i;
    EXPECT_EQ(player().world().objectCount(), alive.size());
    EXPECT_EQ(GameObject::Find("o" + std::to_string(i)), nullptr);
  }
  GameObject::Create("late");
  alive.push_back("late");
  // The new object must come last: o1, o4, o6, o8, late.
  EXPECT_EQ(roots(), alive);
  EXPECT_EQ(GameObject::Find("o8"), objects[8]);
  Object::DestroyImmediate(objects[8]);  // a survivor of the close-up, at its new place
  std::erase(alive, "o8");
  EXPECT_EQ(roots(), alive);
  EXPECT_EQ(GameObject::Find("o8"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  GameObject* go = GameObject::Create("keep");
  auto* r = go->AddComponent<Recorder>();
  Object::DestroyImmediate(r);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  // One Take() covers the component's whole life. Start is absent because no frame ran.
  EXPECT_EQ(Take(), (V{"r:Awake", "r:OnEnable", "r:OnDisable", "r:OnDestroy"}));
  EXPECT_EQ(GameObject::Find("keep"), go);
}

TEST_F(LifecycleTest, AThrowingCallbackIsLoggedAndOthersStillRun) {
  GameObject* go = GameObject::Create("a");
  auto* bad = go->AddComponent<Recorder>();
  bad->tag = "bad";
  bad->throwInUpdate = true;
  go->AddComponent<Recorder>()->tag = "good";
  Frames(1);
  Take();
  Frames(1);
  auto j = Take();
  EXPECT_NE(std::find(j.begin(), j.end(), "good:Update"), j.end());
  // The exception costs the thrower only the rest of that Update; its LateUpdate still runs.
  EXPECT_NE(std::find(j.begin(), j.end(), "bad:LateUpdate"), j.end());
  EXPECT_EQ(log_.Count("boom in update"), 2);  // once per frame: the thrower keeps its place
}

TEST_F(LifecycleTest, FocusPauseAndQuitReachActiveBehaviours) {
  GameObject::Create("a")->AddComponent<Recorder>();
  Take();
  player().SetFocus(false);
  player().SetPause(true);
  player().SetFocus(true);
  // The messages arrive during the calls themselves, without a frame and before Start has run.
  EXPECT_EQ(Take(), (V{"r:Unfocus", "r:Pause", "r:Focus"}));
  player().Shutdown();
  EXPECT_EQ(Take(), (V{"r:Quit", "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneUnload) {
  GameObject* keep = GameObject::Create("keep");
  GameObject::DontDestroyOnLoad(keep);
  Ptr<GameObject> drop = GameObject::Create("drop");
  // Takes effect at once, with no frame needed. The two objects differ only in the
  // DontDestroyOnLoad mark.
  player().world().UnloadSceneObjects();
  EXPECT_EQ(GameObject::Find("keep"), keep);
  EXPECT_FALSE(drop);
}

TEST_F(LifecycleTest, HierarchyPathsSiblingOrderAndWorldPositions) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c");
  b->transform()->SetParent(a->transform());
  c->transform()->SetParent(b->transform());
  a->transform()->SetPosition({10, 0, 0});
  b->transform()->SetLocalPosition({1, 2, 0});
  c->transform()->SetLocalPosition({0, 1, 0});
  // A path given to a transform starts below that transform, while GameObject::Find takes the path
  // from the root's own name.
  EXPECT_EQ(a->transform()->Find("b/c"), c->transform());
  EXPECT_EQ(GameObject::Find("a/b/c"), c);
  // A leading "/" names a root object.
  EXPECT_EQ(GameObject::Find("/a/b/c"), c);
  EXPECT_EQ(GameObject::Find("/a"), a);
  EXPECT_EQ(GameObject::Find("/b"), nullptr);
  EXPECT_EQ(GameObject::Find("/"), nullptr);
  // World x is 10 + 1 + 0 = 11 and world y is 0 + 2 + 1 = 3, as no object is rotated or scaled.
  EXPECT_FLOAT_EQ(c->transform()->position().x, 11);
  EXPECT_FLOAT_EQ(c->transform()->position().y, 3);
  // Re-parenting keeps the world position by default.
  c->transform()->SetParent(a->transform());
  EXPECT_FLOAT_EQ(c->transform()->position().y, 3);
  // b already holds index 0 under a, so the newcomer is appended at 1.
  EXPECT_EQ(c->transform()->GetSiblingIndex(), 1);
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(a->transform()->GetChild(0), c->transform());
  // A cycle is refused.
  a->transform()->SetParent(c->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);
}

}  // namespace

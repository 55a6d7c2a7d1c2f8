// Forwarding of engine callbacks and the native plug-ins' message to delegate fields.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/forwarders/MonoBehaviorMethodTrigger.h"
#include "core/forwarders/OnGUIMethodTrigger.h"
#include "engine/scene/GameObject.h"
#include "support/PlayerFixture.h"

namespace {

class MethodTriggerTest : public testing_support::PlayerFixture {
 protected:
  // Every delegate counts its calls under its own name.
  MonoBehaviorMethodTrigger* MakeTrigger(const std::string& objectName) {
    // The prefix in each key keeps the counts of two triggers apart, so a call that reaches the
    // wrong object shows up. The delegates copy it, since the local is gone when they run.
    auto* t = engine::GameObject::Create(objectName)->AddComponent<MonoBehaviorMethodTrigger>();
    std::string p = objectName + ".";
    t->UpdateDel = [this, p] { ++calls_[p + "update"]; };
    t->OnLateUpdate = [this, p] { ++calls_[p + "late"]; };
    t->OnFixedUpdate = [this, p] { ++calls_[p + "fixed"]; };
    t->OnApplicationQuitDel = [this, p] { ++calls_[p + "quit"]; };
    // One delegate serves both directions, and the flag picks the name under which the call is
    // counted.
    t->OnApplicationPauseDel = [this, p](bool paused) { ++calls_[p + (paused ? "pause" : "resume")]; };
    t->OnApplicationFocusDel = [this, p](bool focus) { ++calls_[p + (focus ? "focus" : "blur")]; };
    t->OnGUIDel = [this, p] { ++calls_[p + "gui"]; };
    t->OnTriggerMethodBySDKDel = [this, p](const std::string& arg) { ++calls_[p + "sdk:" + arg]; };
    return t;
  }
  std::map<std::string, int> calls_;
};

TEST_F(MethodTriggerTest, EveryCallbackReachesItsDelegateAndTheLastCreatedIsInstance) {
  auto* first = MakeTrigger("A");
  auto* second = MakeTrigger("B");
  // Instance names only the newest trigger, yet the loop below expects the engine callbacks on
  // both.
  EXPECT_EQ(MonoBehaviorMethodTrigger::Instance(), second);

  Frames(5);
  player().SetPause(true);
  player().SetPause(false);
  player().SetFocus(false);
  player().SetFocus(true);
  // The SDK message is tried both ways, by method name through the object, as a native plug-in
  // would send it, and by a direct call.
  engine::GameObject::Find("A")->SendMessage("TriggerMethodBySDK", "ad_closed");
  second->TriggerMethodBySDK("pay_ok");
  // Shutdown comes last because the quit callback is raised by it.
  player().Shutdown();

  for (const char* p : {"A.", "B."}) {
    std::string prefix = p;
    // Looking up a key that was never counted yields 0, so a callback that did not arrive fails
    // the comparison.
    EXPECT_EQ(calls_[prefix + "update"], 5);
    EXPECT_EQ(calls_[prefix + "late"], 5);
    // The first frame has no delta; four of 1/60 s hold three whole fixed steps of 0.02 s.
    EXPECT_EQ(calls_[prefix + "fixed"], 3);
    EXPECT_EQ(calls_[prefix + "pause"], 1);
    EXPECT_EQ(calls_[prefix + "resume"], 1);
    EXPECT_EQ(calls_[prefix + "blur"], 1);
    EXPECT_EQ(calls_[prefix + "focus"], 1);
    EXPECT_EQ(calls_[prefix + "quit"], 1);
    EXPECT_EQ(calls_[prefix + "gui"], 0);  // the GUI pass belongs to OnGUIMethodTrigger
  }
  EXPECT_EQ(calls_["A.sdk:ad_closed"], 1);
  EXPECT_EQ(calls_["B.sdk:ad_closed"], 0);
  EXPECT_EQ(calls_["B.sdk:pay_ok"], 1);
  (void)first;
}

TEST_F(MethodTriggerTest, UnsetDelegatesAreSkippedSilently) {
  auto* object = engine::GameObject::Create("Bare");
  object->AddComponent<MonoBehaviorMethodTrigger>();
  object->AddComponent<OnGUIMethodTrigger>();
  Frames(3);
  player().SetPause(true);
  // The message counts as delivered because the component has the method, even though no delegate
  // is set behind it.
  EXPECT_TRUE(object->SendMessage("TriggerMethodBySDK", "x"));
  player().Shutdown();
  EXPECT_EQ(log_.CountOfType(engine::LogType::Error) + log_.CountOfType(engine::LogType::Exception), 0) << log_.Dump();
}

TEST_F(MethodTriggerTest, DelegateMayReplaceItselfOrDestroyItsObjectWhileItRuns) {
  // One-shot delegates: each clears or replaces itself, then still reads its own captures.
  auto* trigger = engine::GameObject::Create("Once")->AddComponent<MonoBehaviorMethodTrigger>();
  std::vector<std::string> seen;
  const std::string first(64, 'u');  // long enough to live on the heap with the delegate
  // The captured copy of first lives inside the delegate. Replacing UpdateDel from within would
  // destroy that copy while the body still needs it, unless the trigger keeps the running delegate
  // alive until it returns.
  trigger->UpdateDel = [&, trigger, first] {
    // The replacement refers to the test's own seen, not to the outer delegate, so it stays valid
    // once that delegate is gone.
    trigger->UpdateDel = [&] { seen.push_back("second"); };
    seen.push_back(first);
  };
  auto* gui = engine::GameObject::Create("Gui")->AddComponent<OnGUIMethodTrigger>();
  const std::string last(64, 'g');
  gui->OnGUIDel = [&, gui, last] {
    // The object and its component are destroyed at once, in the middle of the component's own
    // callback.
    engine::Object::DestroyImmediate(gui->gameObject());
    seen.push_back(last);
  };
  Frames(2);
  // Frame one runs the first update and then the GUI pass, which removes its object; frame two has
  // only the replaced update left.
  EXPECT_EQ(seen, (std::vector<std::string>{first, last, "second"}));
}

// Each trigger gets one GUI pass per frame, not just the one that Instance returns, so four frames
// give four calls on both.
TEST_F(MethodTriggerTest, GuiTriggerForwardsEachGuiPass) {
  auto* a = engine::GameObject::Create("GuiA")->AddComponent<OnGUIMethodTrigger>();
  auto* b = engine::GameObject::Create("GuiB")->AddComponent<OnGUIMethodTrigger>();
  EXPECT_EQ(OnGUIMethodTrigger::Instance(), b);
  int passesA = 0, passesB = 0;
  a->OnGUIDel = [&] { ++passesA; };
  b->OnGUIDel = [&] { ++passesB; };
  Frames(4);
  EXPECT_EQ(passesA, 4);
  EXPECT_EQ(passesB, 4);
}

}  // namespace

// What self-ending effects rely on from the frame loop: delayed calls by name that fire on
// disabled components and inactive objects, waits of no length, and a routine that deactivates
// or destroys its own object.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

// Registers its two counters under names, which is how Invoke and CancelInvoke refer to them.
class Effect : public MonoBehaviour {
 public:
  Effect() {
    RegisterMethod("Ping", [this] { ++pings; });
    RegisterMethod("Pong", [this] { ++pongs; });
  }
  std::string_view TypeName() const override { return "Effect"; }
  void OnDestroy() override { ++(*destroyed); }
  int pings = 0, pongs = 0;
  // OnDestroy counts through this pointer. It starts at the component's own counter, which dies
  // with the component, so a test that checks after destruction must first point it at a variable
  // that lives longer.
  int* destroyed = &ownDestroyed;
  int ownDestroyed = 0;
};

class DelayedCallAndWaitTest : public testing_support::PlayerFixture {
 protected:
  DelayedCallAndWaitTest() {
    // 0.125 is exact in binary, so frame times add up without rounding: a 0.25 s delay is due
    // after exactly two frames.
    clock().SetFrameStep(0.125);
    Frames(1);
  }
  Effect* Make() { return GameObject::Create("fx")->AddComponent<Effect>(); }
};

TEST_F(DelayedCallAndWaitTest, DelayedCallsFireWhileDisabledOrInactiveAndCancelByNameOrAll) {
  Effect* fx = Make();
  fx->Invoke("Ping", 0.25f);
  fx->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(fx->pings, 1) << "a disabled component still gets it";
  fx->Invoke("Ping", 0.25f);
  fx->gameObject()->SetActive(false);
  Frames(2);
  EXPECT_EQ(fx->pings, 2) << "so does one on an inactive object";

  fx->Invoke("Ping", 0.25f);
  fx->Invoke("Pong", 0.25f);
  fx->CancelInvoke("Ping");
  Frames(2);
  EXPECT_EQ(fx->pings, 2);
  EXPECT_EQ(fx->pongs, 1);
  fx->Invoke("Ping", 0.25f);
  fx->Invoke("Pong", 0.5f);
  fx->CancelInvoke();
  EXPECT_FALSE(fx->IsInvoking("Ping"));
  EXPECT_FALSE(fx->IsInvoking("Pong"));
  // Four frames reach 0.5 s, when the cancelled Pong would have been due.
  Frames(4);
  EXPECT_EQ(fx->pings, 2);
  EXPECT_EQ(fx->pongs, 1);

  int destroyed = 0;
  // Has to be set before the destroy, as fx must not be read after the frames below.
  fx->destroyed = &destroyed;
  fx->Invoke("Ping", 0.25f);
  Object::Destroy(fx->gameObject());
  Frames(3);  // dropped with the component: nothing runs on freed memory
  EXPECT_EQ(destroyed, 1);
}

TEST_F(DelayedCallAndWaitTest, AScaledWaitOfNoLengthResumesInTheNextFrame) {
  Effect* fx = Make();
  // NaN makes every ordered comparison false, so a wait that only tested whether enough time had
  // passed would never end.
  for (float seconds : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    std::vector<int> frames;
    // The lambda is kept in a variable because a coroutine reaches its captures through the
    // closure object, which has to outlive each resume.
    auto body = [&]() -> Routine {
      for (int i = 0; i < 3; ++i) {
        frames.push_back(Time::frameCount());
        co_await WaitForSeconds{seconds};
      }
    };
    const int start = Time::frameCount();
    fx->StartCoroutine(body());
    // The first pass runs inside StartCoroutine, giving start; two frames add start + 1 and start
    // + 2. The third resumes the last wait and ends the routine while the locals it refers to
    // still exist.
    Frames(3);
    EXPECT_EQ(frames, (std::vector<int>{start, start + 1, start + 2})) << seconds;
  }
}

// Stopping a routine from inside itself must let the code up to its next co_await run, and nothing
// after that.
TEST_F(DelayedCallAndWaitTest, ARoutineThatDeactivatesOrDestroysItsObjectFinishesOnlyThatStep) {
  Effect* fx = Make();
  std::vector<const char*> steps;
  auto deactivate = [&]() -> Routine {
    co_await NextFrame{};
    fx->gameObject()->SetActive(false);
    steps.push_back("rest of the step");
    co_await NextFrame{};
    steps.push_back("next step");
  };
  fx->StartCoroutine(deactivate());
  Frames(3);
  EXPECT_EQ(steps, (std::vector<const char*>{"rest of the step"}));
  fx->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(steps.size(), 1u) << "a new activation does not revive it";

  steps.clear();
  // Reads as null once the object is destroyed, so the end can be checked without touching the raw
  // fx pointer.
  Ptr<GameObject> object(fx->gameObject());
  auto destroy = [&]() -> Routine {
    co_await NextFrame{};
    Object::Destroy(fx->gameObject());
    steps.push_back("rest of the step");
    // Because the destroy is deferred, fx can still be read in the rest of this step.
    EXPECT_EQ(fx->ownDestroyed, 0) << "the destroy waits for the end of the frame";
    co_await NextFrame{};
    steps.push_back("next step");
  };
  fx->StartCoroutine(destroy());
  Frames(3);
  EXPECT_EQ(object.get(), nullptr);
  EXPECT_EQ(steps, (std::vector<const char*>{"rest of the step"}));
}

}  // namespace

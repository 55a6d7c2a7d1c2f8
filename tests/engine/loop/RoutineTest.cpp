// Step routines, asynchronous sequences and named delayed calls on the manual clock.
#include <gtest/gtest.h>

#include "engine/loop/Task.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

// The constructor registers Ping under the string that Invoke, IsInvoking and CancelInvoke are
// later given. The lambda captures this, so it must not run once the component is gone.
class Host : public MonoBehaviour {
 public:
  Host() {
    RegisterMethod("Ping", [this] { ++pings; });
  }
  std::string_view TypeName() const override { return "Host"; }
  int pings = 0;
};

class RoutineTest : public testing_support::PlayerFixture {
 protected:
  Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }
};

TEST_F(RoutineTest, RunsSynchronouslyToFirstSuspensionThenEachFrame) {
  Host* h = MakeHost();
  std::vector<int> frames;
  auto body = [&]() -> Routine {
    frames.push_back(Time::frameCount());
    co_await NextFrame{};
    frames.push_back(Time::frameCount());
    co_await NextFrame{};
    frames.push_back(Time::frameCount());
  };
  Coroutine c = h->StartCoroutine(body());
  // The first step runs inside StartCoroutine, before a frame has passed, so it records 0. The two
  // waits resume in frames 1 and 2, and the routine ends in frame 2; the third frame adds nothing.
  EXPECT_EQ(frames, (std::vector<int>{0}));
  Frames(3);
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(c.isDone());
}

TEST_F(RoutineTest, ScaledAndRealDelaysFollowTheirClocks) {
  Host* h = MakeHost();
  double scaledAt = -1, realAt = -1;
  // At half speed 0.5 scaled seconds last 1.0 real second. After 0.6 s the real wait is over while
  // the scaled clock stands near 0.3; after 1.1 s it has reached 0.55 and the scaled wait is over
  // too.
  Time::SetTimeScale(0.5f);
  // Coroutine lambdas must outlive their frames, so they are named.
  auto scaled = [&]() -> Routine {
    co_await WaitForSeconds{0.5f};
    scaledAt = Time::unscaledTime();
  };
  auto real = [&]() -> Routine {
    co_await WaitForSecondsRealtime{0.5f};
    realAt = Time::unscaledTime();
  };
  h->StartCoroutine(scaled());
  h->StartCoroutine(real());
  Seconds(0.6);
  EXPECT_NEAR(realAt, 0.5, 1.0 / 60 + 1e-6);
  EXPECT_LT(scaledAt, 0);
  Seconds(0.5);
  EXPECT_NEAR(scaledAt, 1.0, 1.0 / 60 + 1e-6);
}

TEST_F(RoutineTest, ConditionsNestingAndEndOfFrame) {
  Host* h = MakeHost();
  bool flag = false;
  std::vector<std::string> order;
  auto inner = [&]() -> Routine {
    order.push_back("inner-start");
    co_await WaitUntil([&] { return flag; });
    order.push_back("inner-end");
  };
  auto outer = [&]() -> Routine {
    co_await inner();
    order.push_back("outer-after-inner");
    co_await WaitForEndOfFrame{};
    order.push_back("end-of-frame");
  };
  h->StartCoroutine(outer());
  Frames(3);
  EXPECT_EQ(order, (std::vector<std::string>{"inner-start"}));
  flag = true;
  // One frame carries the whole chain: inner ends, outer goes on at once, and its end-of-frame
  // wait is met before the same frame closes.
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"inner-start", "inner-end", "outer-after-inner", "end-of-frame"}));
}

TEST_F(RoutineTest, StopsWhenOwnerDestroyedOrDeactivatedAndRefusesInactiveStart) {
  Host* h = MakeHost();
  int ticks = 0;
  auto loop = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  h->StartCoroutine(loop());
  Frames(2);
  EXPECT_EQ(ticks, 3);
  h->gameObject()->SetActive(false);
  Frames(2);
  EXPECT_EQ(ticks, 3);
  // A refused start must not run even a first step, and reactivating the object must not revive
  // the old loop: either would push the final count of 5 past 3 + 1 + 1.
  Coroutine refused = h->StartCoroutine(loop());
  EXPECT_FALSE(refused.isValid());
  EXPECT_TRUE(log_.Contains("is inactive"));
  h->gameObject()->SetActive(true);
  h->StartCoroutine(loop());
  Object::Destroy(h->gameObject());
  Frames(3);
  EXPECT_EQ(ticks, 5);  // one at start, one in the frame of the destroy, then none
  EXPECT_EQ(player().scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, NamedDelayedCallsFireCancelAndDropOnDestroy) {
  Host* h = MakeHost();
  h->Invoke("Ping", 0.2f);
  EXPECT_TRUE(h->IsInvoking("Ping"));
  // 0.15 s is short of the 0.2 s delay and 0.25 s is past it. The call fires once and is then no
  // longer pending.
  Seconds(0.15);
  EXPECT_EQ(h->pings, 0);
  Seconds(0.1);
  EXPECT_EQ(h->pings, 1);
  EXPECT_FALSE(h->IsInvoking("Ping"));

  h->Invoke("Ping", 0.1f);
  h->CancelInvoke("Ping");
  Seconds(0.3);
  EXPECT_EQ(h->pings, 1);

  h->Invoke("Missing", 0.1f);
  EXPECT_TRUE(log_.Contains("Trying to Invoke method: Host.Missing couldn't be called."));

  h->Invoke("Ping", 0.1f);
  Object::Destroy(h->gameObject());
  Seconds(0.3);  // nothing fires on a destroyed component
}

Task<int> Twice(int v) {
  co_await Delay(0.1f);
  co_return v * 2;
}

TEST_F(RoutineTest, TasksAwaitEachOtherAndDelays) {
  int result = 0;
  auto outer = [&]() -> Task<> {
    // Each await yields the value of the finished task: 4 here and 20 below, 24 in all. The two
    // delays take about 0.2 s of the 0.5 s run.
    int a = co_await Twice(2);
    co_await Yield();
    result = a + co_await Twice(10);
  };
  Task<> t = outer();
  EXPECT_FALSE(t.IsCompleted());
  Seconds(0.5);
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_EQ(result, 24);
}

TEST_F(RoutineTest, ConditionThrowingAnUnknownErrorStopsOnlyItsRoutine) {
  Host* h = MakeHost();
  bool armed = false;
  bool after = false;
  auto body = [&]() -> Routine {
    // The thrown int does not derive from std::exception, so only a catch-all handler can stop it.
    // armed turns true after the start, which puts the throw in a frame's check rather than in
    // StartCoroutine.
    co_await WaitUntil([&]() -> bool {
      if (armed) throw 3;
      return false;
    });
    after = true;
  };
  Coroutine c = h->StartCoroutine(body());
  armed = true;
  Frames(2);
  EXPECT_TRUE(c.isDone());
  EXPECT_FALSE(after);
  EXPECT_TRUE(log_.Contains("unknown exception"));
}

TEST_F(RoutineTest, ResultOfATaskWithoutOneThrowsInsteadOfReadingNothing) {
  // The task is still in its 0.1 s delay, so there is no value to read yet; after 0.2 s the same
  // call returns 8. A default-constructed task has no sequence behind it and throws as well.
  Task<int> pending = Twice(4);
  EXPECT_THROW(pending.Result(), std::logic_error);
  Task<int> empty;
  EXPECT_THROW(empty.Result(), std::logic_error);
  Seconds(0.2);
  EXPECT_EQ(pending.Result(), 8);
}

TEST_F(RoutineTest, CancellationThrowsAtTheAwaitAndForgetLogsErrors) {
  CancellationTokenSource cts;
  bool cancelled = false;
  auto waiter = [&]() -> Task<> {
    try {
      // Ten seconds is far longer than the frames run here, so only the cancellation can end this
      // wait. The exception surfaces at the co_await, and since it is caught the task completes
      // normally.
      co_await Delay(10.0f, false, cts.Token());
    } catch (const OperationCanceledException&) {
      cancelled = true;
    }
  };
  Task<> t = waiter();
  Frames(2);
  cts.Cancel();
  Frames(1);
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(t.IsCompleted());

  auto failing = []() -> Task<> {
    // The yield moves the throw to a later frame, when no caller is left to receive it; Forget
    // sends it to the log instead.
    co_await Yield();
    throw std::runtime_error("sequence failed");
  };
  failing().Forget();
  Frames(2);
  EXPECT_TRUE(log_.Contains("sequence failed"));
  EXPECT_EQ(player().scheduler().suspensionCount(), 0u);
}

TEST_F(RoutineTest, DroppingAnUnfinishedTaskLeavesNoWaitBehind) {
  {
    // Calling Twice starts it at once, up to its delay, which registers one suspension. Destroying
    // the task must remove that entry, or a later frame would resume a destroyed coroutine.
    Task<int> t = Twice(1);
    EXPECT_EQ(player().scheduler().suspensionCount(), 1u);
  }
  EXPECT_EQ(player().scheduler().suspensionCount(), 0u);
  Frames(10);
}

TEST_F(RoutineTest, DetachedSequencesStillWaitingEndWithTheirPlayer) {
  // Counts coroutine frames as they are destroyed. The counter is shared and passed by value, so
  // it outlives both the frames and the player.
  struct Guard {
    std::shared_ptr<int> ended;
    ~Guard() { ++*ended; }
  };
  auto ended = std::make_shared<int>(0);
  auto inner = [](std::shared_ptr<int> count) -> Task<> {
    Guard guard{count};
    co_await Delay(100.0f);
  };
  auto outer = [&inner](std::shared_ptr<int> count) -> Task<> {
    Guard guard{count};
    co_await inner(count);
  };
  outer(ended).Forget();
  auto quick = []() -> Task<> { co_await Yield(); };
  quick().Forget();
  Frames(2);
  EXPECT_EQ(player().scheduler().detachedCount(), 1u) << "a finished sequence leaves by itself";
  EXPECT_EQ(*ended, 0);
  player_.reset();
  EXPECT_EQ(*ended, 2) << "the waiting chain is ended from its root down";
}

}  // namespace

namespace {

// A routine that stops every routine of its own component (deactivating the host does that too)
// finishes its step, then ends at its next suspension; the routine that started it ends the same way.
TEST_F(RoutineTest, StoppingAllFromInsideARoutineFinishesTheStepThenEndsAtTheNextSuspension) {
  Host* h = MakeHost();
  std::vector<std::string> order;
  auto idle = [&]() -> Routine {
    for (;;) {
      co_await NextFrame{};
      order.push_back("idle-resumed");
    }
  };
  auto inner = [&](bool deactivate) -> Routine {
    order.push_back("inner-step");
    if (deactivate) {
      h->gameObject()->SetActive(false);
      Object::Destroy(h->gameObject());
    } else {
      h->StopAllCoroutines();
    }
    order.push_back("inner-after-stop");
    co_await NextFrame{};
    order.push_back("inner-resumed");
  };
  auto outer = [&](bool deactivate) -> Routine {
    order.push_back("outer-step");
    h->StartCoroutine(inner(deactivate));
    order.push_back("outer-after-inner");
    co_await NextFrame{};
    order.push_back("outer-resumed");
  };
  // Both passes share one host, so the pass that destroys it has to come last.
  for (bool deactivate : {false, true}) {
    SCOPED_TRACE(deactivate ? "deactivate and destroy the host" : "StopAllCoroutines");
    order.clear();
    Coroutine waiting = h->StartCoroutine(idle());
    Coroutine c = h->StartCoroutine(outer(deactivate));
    // No frame has run yet: outer, inner and the stop all happened inside this one StartCoroutine
    // call. idle was suspended and ends at once, while outer and inner finish their steps first.
    EXPECT_TRUE(c.isDone());
    EXPECT_TRUE(waiting.isDone());
    EXPECT_EQ(order, (std::vector<std::string>{"outer-step", "inner-step", "inner-after-stop", "outer-after-inner"}));
    if (deactivate) {
      EXPECT_NE(h->gameObject(), nullptr) << "destroy stays deferred to the end of the frame";
    }
    Frames(3);
    EXPECT_EQ(order.size(), 4u);
    EXPECT_EQ(player().scheduler().routineCount(), 0u);
  }
}

// Starting a new routine after stopping all, inside one step, keeps the new one running.
TEST_F(RoutineTest, ARoutineStartedRightAfterStoppingAllFromInsideOneRuns) {
  Host* h = MakeHost();
  int ticks = 0;
  auto ticking = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  auto restart = [&]() -> Routine {
    co_await NextFrame{};
    h->StopAllCoroutines();
    h->StartCoroutine(ticking());
    co_await NextFrame{};
    ADD_FAILURE() << "the stopped routine resumed";
  };
  h->StartCoroutine(restart());
  Frames(3);
  // The new routine ticks once when started in frame 1, then in frames 2 and 3.
  EXPECT_EQ(ticks, 3);
}

}  // namespace

// The per-frame step: joining and priority order, the time-slice cut, aborts, failing steps and
// lists changed from inside callbacks.
#include <gtest/gtest.h>

#include "tests/core/AsyncOperationTestSupport.h"

namespace {
using async_test::AsyncFixture;
using Journal = std::vector<std::string>;

// Initializes the system without a driver object, so operations advance only when a test calls
// Step(), whose result names the operations stepped in that pass.
class AsyncOperationSystemTest : public AsyncFixture {
 protected:
  AsyncOperationSystemTest() { AsyncOperationSystem::Initialize(); }
};

// Follows one operation through its life. Starting runs its start hook at once but only puts it on
// the pending list; the next step moves it to the active list and updates it. The step that
// completes it also removes it.
TEST_F(AsyncOperationSystemTest, StartedOperationsJoinAtTheNextStepAndLeaveOnceFinished) {
  auto a = Start("a", 2);
  EXPECT_EQ(a->Status(), EAsyncOperationStatus::Processing);
  EXPECT_EQ(a->starts, 1);
  EXPECT_EQ(AsyncOperationSystem::PendingOperations().size(), 1u);
  EXPECT_TRUE(AsyncOperationSystem::Operations().empty());

  EXPECT_EQ(Step(), Journal{"a"});
  // One of two updates done.
  EXPECT_FLOAT_EQ(a->Progress(), 0.5f);
  EXPECT_EQ(AsyncOperationSystem::Operations().size(), 1u);
  EXPECT_EQ(Step(), Journal{"a"});
  EXPECT_TRUE(a->IsDone());
  EXPECT_TRUE(a->IsFinish());
  EXPECT_FLOAT_EQ(a->Progress(), 1.0f);
  EXPECT_TRUE(AsyncOperationSystem::Operations().empty());
  EXPECT_EQ(Step(), Journal{});
}

// A newcomer with a non-zero priority has the whole list sorted again, highest first, while one
// with priority 0 goes to the end and leaves the order alone.
TEST_F(AsyncOperationSystemTest, NonZeroPriorityResortsOnlyWhenItJoins) {
  auto a = Start("a", 99, 0);
  Start("b", 99, 5);
  Start("c", 99, 1);
  EXPECT_EQ(Step(), (Journal{"b", "c", "a"}));

  // Priority-0 newcomers are appended; a later priority change waits for the next re-sort.
  a->SetPriority(10);
  Start("d", 99, 0);
  EXPECT_EQ(Step(), (Journal{"b", "c", "a", "d"}));

  // This newcomer triggers the sort, and only now does the raised priority of a take effect: a 10,
  // b 5, c 1, e 1, d 0.
  Start("e", 99, 1);
  // Equal priorities keep their start order (c before e).
  EXPECT_EQ(Step(), (Journal{"a", "b", "c", "e", "d"}));
}

// Each update costs 1 ms, so the limit of 3 ms is reached after c. The next step measures its time
// afresh and goes on with d.
TEST_F(AsyncOperationSystemTest, TimeSliceCutLeavesTheRestForTheNextFrameInOrder) {
  AsyncOperationSystem::SetMaxTimeSlice(3);
  for (const char* name : {"a", "b", "c", "d", "e"}) Start(name)->stepCostMs = 1;
  EXPECT_EQ(Step(), (Journal{"a", "b", "c"}));
  EXPECT_EQ(AsyncOperationSystem::Operations().size(), 2u);
  EXPECT_EQ(Step(), (Journal{"d", "e"}));
  EXPECT_TRUE(AsyncOperationSystem::Operations().empty());
}

// The time adds up over the whole pass. Measured singly, the two updates would read 0 and 1 ms and
// never reach the limit of 2.
TEST_F(AsyncOperationSystemTest, BusyIsMeasuredInWholeMillisecondsFromTheStepStart) {
  AsyncOperationSystem::SetMaxTimeSlice(2);
  auto a = Start("a", 99);
  a->stepCostMs = 0.9;
  auto b = Start("b", 99);
  b->stepCostMs = 1.2;
  Start("c", 99);
  // a: 0.9 ms reads 0, b: 2.1 ms reads 2 -> c waits.
  EXPECT_EQ(Step(), (Journal{"a", "b"}));
  EXPECT_TRUE(AsyncOperationSystem::IsBusy());
}

// The limit is tested before each operation, and time equal to it already counts as used up. At 0
// or below nothing runs, since 0 ms have passed at the first test; at 1 the first operation runs
// and its 1 ms stops the second.
TEST_F(AsyncOperationSystemTest, SliceLimitsTable) {
  struct Case {
    std::int64_t slice;
    std::size_t stepped;
  };
  for (Case c : {Case{AsyncOperationSystem::kNoTimeLimit, 4}, Case{0, 0}, Case{-5, 0}, Case{1, 1}}) {
    // Operations of the previous row need 99 updates and would still be listed, so each row starts
    // from an empty system. The limit is set after Initialize.
    AsyncOperationSystem::DestroyAll();
    AsyncOperationSystem::Initialize();
    AsyncOperationSystem::SetMaxTimeSlice(c.slice);
    for (const char* name : {"a", "b", "c", "d"}) Start(name, 99)->stepCostMs = 1;
    EXPECT_EQ(Step().size(), c.stepped) << "slice " << c.slice;
  }
}

// An operation started while the system is down is not lost: it waits and is stepped once
// Initialize has run.
TEST_F(AsyncOperationSystemTest, NothingIsSteppedWithoutAStopwatch) {
  AsyncOperationSystem::DestroyAll();
  auto a = Start("a");
  EXPECT_EQ(Step(), Journal{});
  EXPECT_EQ(AsyncOperationSystem::MaxTimeSlice(), AsyncOperationSystem::kNoTimeLimit);
  AsyncOperationSystem::Initialize();
  EXPECT_EQ(Step(), Journal{"a"});
}

// The second start is refused both while the operation is pending and after it has joined the
// active list. The start hook runs once, and the last step shows it updated once per pass.
TEST_F(AsyncOperationSystemTest, StartingTwiceIsIgnoredWithAWarning) {
  auto a = Start("a", 2);
  AsyncOperationSystem::StartOperation(a);
  EXPECT_EQ(a->starts, 1);
  EXPECT_EQ(AsyncOperationSystem::PendingOperations().size(), 1u);
  EXPECT_TRUE(log_.Contains("has already been started; ignored"));
  Step();
  AsyncOperationSystem::StartOperation(a);
  EXPECT_EQ(AsyncOperationSystem::PendingOperations().size(), 0u);
  EXPECT_EQ(Step(), Journal{"a"});

  AsyncOperationSystem::StartOperation(nullptr);
  EXPECT_TRUE(log_.Contains("the operation is null"));
}

// An exception in an update becomes the operation's error text and ends it as failed. Its
// Completed callback still runs, and b is stepped in the same pass.
TEST_F(AsyncOperationSystemTest, ThrowingStepFailsFinishesAndLeavesWithoutStoppingOthers) {
  auto a = Start("a");
  a->throwInUpdate = true;
  int callbacks = 0;
  a->Completed += [&](MAsyncOperation&) { ++callbacks; };
  auto b = Start("b");
  EXPECT_EQ(Step(), (Journal{"a", "b"}));
  EXPECT_EQ(a->Status(), EAsyncOperationStatus::Failed);
  EXPECT_EQ(a->Error(), "step exploded");
  EXPECT_TRUE(a->IsFinish());
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(b->IsFinish());
  EXPECT_TRUE(log_.Contains("step exploded"));
  EXPECT_TRUE(AsyncOperationSystem::Operations().empty());
}

// Aborting takes two phases. ClearOperation marks active and pending operations as failed and
// calls their abort hooks, but finishing and the Completed callbacks wait for the next step.
TEST_F(AsyncOperationSystemTest, ClearOperationAbortsEverythingAndTheNextStepFinishesIt) {
  auto listed = Start("listed", 99);
  Step();
  auto pending = Start("pending", 99);
  int callbacks = 0;
  for (auto& op : {listed, pending}) op->Completed += [&](MAsyncOperation&) { ++callbacks; };

  AsyncOperationSystem::ClearOperation();
  for (auto& op : {listed, pending}) {
    EXPECT_EQ(op->Status(), EAsyncOperationStatus::Failed);
    EXPECT_EQ(op->Error(), "user abort");
    EXPECT_EQ(op->aborts, 1);
    EXPECT_FALSE(op->IsFinish());
  }
  EXPECT_EQ(log_.Count("Async operaiton has been abort : TestOperation"), 2);
  EXPECT_EQ(callbacks, 0);

  // Aborting again changes nothing.
  AsyncOperationSystem::ClearOperation();
  EXPECT_EQ(listed->aborts, 1);

  // An abort hook that throws is logged; the rest are still aborted.
  struct BadAbort : async_test::TestOperation {
    using TestOperation::TestOperation;
    void InternalOnAbort() override { throw std::runtime_error("abort hook broke"); }
  };
  auto bad = std::make_shared<BadAbort>("bad", journal_, 99);
  AsyncOperationSystem::StartOperation(bad);
  // Started behind the one whose hook throws, so its abort shows that the clear went on.
  auto after = Start("after", 99);
  AsyncOperationSystem::ClearOperation();
  EXPECT_TRUE(log_.Contains("abort hook broke"));
  EXPECT_EQ(after->Error(), "user abort");

  EXPECT_EQ(Step(), Journal{});  // finished, never stepped
  // One call each for listed and pending; the other two have no subscriber.
  EXPECT_EQ(callbacks, 2);
  EXPECT_TRUE(bad->IsFinish() && after->IsFinish());
  EXPECT_TRUE(listed->IsFinish() && pending->IsFinish());
  EXPECT_TRUE(AsyncOperationSystem::Operations().empty());
}

// The callback changes the lists while a step is walking them, by starting one operation and then
// aborting all that are unfinished.
TEST_F(AsyncOperationSystemTest, CallbacksStartingAndAbortingDuringAStepKeepTheIterationSound) {
  auto late = Make("late");
  auto victim = Start("victim", 99);
  auto first = Start("first");
  // Set before the operation joins, so the first sort puts it ahead of victim although it was
  // started later.
  first->SetPriority(1);
  first->Completed += [&](MAsyncOperation&) {
    AsyncOperationSystem::StartOperation(late);
    AsyncOperationSystem::ClearOperation();
  };
  // first runs (priority), its callback aborts victim, which is finished in the same pass
  // without a step; late waits for the next frame.
  EXPECT_EQ(Step(), Journal{"first"});
  EXPECT_TRUE(victim->IsFinish());
  EXPECT_EQ(victim->updates, 0);
  EXPECT_EQ(late->updates, 0);
  EXPECT_EQ(late->Error(), "user abort");  // it was pending when the clear ran
  EXPECT_EQ(Step(), Journal{});
  EXPECT_TRUE(late->IsFinish());
}

// The callback empties the system's lists in the middle of a step. The pass must end there,
// without going on to b.
TEST_F(AsyncOperationSystemTest, DestroyAllFromInsideAStepEndsItSafely) {
  auto a = Start("a");
  auto b = Start("b");
  a->Completed += [](MAsyncOperation&) { AsyncOperationSystem::DestroyAll(); };
  // With this handle gone, the step itself has to keep the operation alive until its callback has
  // returned.
  a.reset();  // only the system holds it now
  EXPECT_EQ(Step(), Journal{"a"});
  EXPECT_EQ(b->updates, 0);
  EXPECT_TRUE(AsyncOperationSystem::Operations().empty());
  EXPECT_FALSE(AsyncOperationSystem::IsInitialized());
}

// An exception in the start hook fails the operation at once, with the exception's text as error.
// It still needs a step to be finished, and that step must not call its update.
TEST_F(AsyncOperationSystemTest, OperationThatFailsToStartIsFinishedAtTheNextStep) {
  struct BadStart : MAsyncOperation {
    void InternalOnStart() override { throw std::runtime_error("no resources"); }
    void InternalOnUpdate() override { ADD_FAILURE() << "never stepped"; }
  };
  auto op = std::make_shared<BadStart>();
  AsyncOperationSystem::StartOperation(op);
  EXPECT_EQ(op->Status(), EAsyncOperationStatus::Failed);
  EXPECT_EQ(op->Error(), "no resources");
  Step();
  EXPECT_TRUE(op->IsFinish());
}

// The hooks throw plain integers, which a handler for std::exception does not catch, so the system
// needs a catch-all around both.
TEST_F(AsyncOperationSystemTest, StartAndAbortHooksThrowingUnknownErrorsAreContained) {
  struct OddThrows : MAsyncOperation {
    bool throwInStart = false;
    void InternalOnStart() override {
      if (throwInStart) throw 1;
    }
    void InternalOnAbort() override { throw 2; }
    void InternalOnUpdate() override {}
  };
  auto badStart = std::make_shared<OddThrows>();
  badStart->throwInStart = true;
  AsyncOperationSystem::StartOperation(badStart);
  EXPECT_EQ(badStart->Status(), EAsyncOperationStatus::Failed);
  auto badAbort = std::make_shared<OddThrows>();
  AsyncOperationSystem::StartOperation(badAbort);
  AsyncOperationSystem::ClearOperation();
  // The exception from the hook does not replace the reason for the abort.
  EXPECT_EQ(badAbort->Error(), "user abort");
  Step();
  EXPECT_TRUE(badStart->IsFinish() && badAbort->IsFinish());
}

}  // namespace

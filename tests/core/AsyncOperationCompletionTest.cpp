// Completion of operations: callbacks, the awaitable task and waiting from step routines.
#include <gtest/gtest.h>

#include "engine/loop/Task.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "tests/core/AsyncOperationTestSupport.h"

namespace {
using async_test::AsyncFixture;

class AsyncOperationCompletionTest : public AsyncFixture {
 protected:
  AsyncOperationCompletionTest() { AsyncOperationSystem::Initialize(); }
};

engine::Task<> AwaitTask(engine::CompletionTask task, int& resumed) {
  co_await task;
  ++resumed;
}

TEST_F(AsyncOperationCompletionTest, CallbacksRunInTheFinishingStepInOrderAndThrowingOnesAreLogged) {
  auto op = Start("a", 2);
  std::vector<int> calls;
  op->Completed += [&](MAsyncOperation& o) {
    EXPECT_EQ(&o, op.get());
    EXPECT_FLOAT_EQ(o.Progress(), 1.0f);
    calls.push_back(1);
  };
  op->Completed += [&](MAsyncOperation&) { throw std::runtime_error("callback broke"); };
  auto removed = op->Completed += [&](MAsyncOperation&) { calls.push_back(99); };
  op->Completed += [&](MAsyncOperation&) { calls.push_back(3); };
  op->Completed -= removed;
  int resumed = 0;
  auto waiter = AwaitTask(op->Task(), resumed);

  Step();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(resumed, 0);
  Step();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  EXPECT_TRUE(log_.Contains("callback broke"));
  EXPECT_EQ(resumed, 1);
  EXPECT_TRUE(waiter.IsCompleted());
}

TEST_F(AsyncOperationCompletionTest, SubscribingToADoneOperationRunsAtOnceAndItsTaskIsComplete) {
  auto op = Start("a");
  Step();
  ASSERT_TRUE(op->IsFinish());
  int calls = 0;
  EXPECT_EQ(
      op->Completed += [&](MAsyncOperation&) { ++calls; }, 0u);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(op->Task().IsCompleted());
  EXPECT_EQ(op->Task(), op->Task());
}

TEST_F(AsyncOperationCompletionTest, TaskRequestedAfterAnAbortCompletesOnce) {
  auto op = Start("a", 99);
  Step();
  AsyncOperationSystem::ClearOperation();
  int callbacks = 0;
  op->Completed += [&](MAsyncOperation&) { ++callbacks; };  // done: runs at once
  EXPECT_EQ(callbacks, 1);
  engine::CompletionTask task = op->Task();
  EXPECT_TRUE(task.IsCompleted());  // done, so complete before the finishing step
  int resumed = 0;
  auto waiter = AwaitTask(task, resumed);
  EXPECT_EQ(resumed, 1);
  Step();  // the finishing step completes nothing twice and calls nothing again
  EXPECT_TRUE(op->IsFinish());
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(AsyncOperationCompletionTest, DroppedAwaiterIsNotResumed) {
  auto op = Start("a");
  int resumed = 0;
  { auto waiter = AwaitTask(op->Task(), resumed); }  // the sequence is dropped while it waits
  Step();
  EXPECT_EQ(resumed, 0);
  EXPECT_TRUE(op->IsFinish());
}

TEST_F(AsyncOperationCompletionTest, CompareToSortsHigherPrioritiesFirst) {
  auto low = Make("low", 1, 1);
  auto high = Make("high", 1, 7);
  EXPECT_LT(high->CompareTo(*low), 0);
  EXPECT_GT(low->CompareTo(*high), 0);
  EXPECT_EQ(low->CompareTo(*low), 0);
}

// A step routine waiting on an operation resumes in the routine phase of the first frame in
// which it is done; the driver steps it in the per-frame phase before.
class Waiter : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "Waiter"; }
  std::shared_ptr<MAsyncOperation> operation;
  std::uint64_t resumedAt = 0;
  engine::Routine Wait() {
    co_await operation;
    resumedAt = static_cast<std::uint64_t>(engine::Time::frameCount());
  }
};

TEST_F(AsyncOperationCompletionTest, StepRoutineWaitsUntilTheOperationIsDone) {
  auto op = Make("a", 3);
  auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
  waiter->operation = op;
  waiter->StartCoroutine(waiter->Wait());
  EXPECT_TRUE(op->MoveNext());
  EXPECT_EQ(op->Current(), nullptr);
  AsyncOperationSystem::StartOperation(op);
  for (int frame = 0; frame < 3; ++frame) {
    Frames(1);
    AsyncOperationSystem::Update();  // the driver's place, after the routine phase of this frame
  }
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(waiter->resumedAt, 0u);
  Frames(1);
  EXPECT_EQ(waiter->resumedAt, 4u);
  EXPECT_FALSE(op->MoveNext());
}

}  // namespace

#pragma once
// Operations and a fake stopwatch clock for the asynchronous-operation tests.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/async/AsyncOperationSystem.h"
#include "core/async/MAsyncOperation.h"
#include "engine/loop/Clock.h"
#include "support/PlayerFixture.h"

namespace async_test {

// Time stands still unless an operation's step spends some.
class FakeClock final : public engine::Clock {
 public:
  double Now() const override { return now_; }
  void AdvanceMs(double ms) { now_ += ms / 1000.0; }

 private:
  double now_ = 100.0;
};

// Records its steps in a shared journal; done after `stepsToFinish` updates.
class TestOperation : public MAsyncOperation {
 public:
  TestOperation(std::string name, std::vector<std::string>& journal, int stepsToFinish = 1)
      : name_(std::move(name)), journal_(journal), stepsToFinish_(stepsToFinish) {}

  std::function<void()> onStep;  // runs inside each update step
  FakeClock* clock = nullptr;
  double stepCostMs = 0;
  bool throwInUpdate = false;
  bool failInsteadOfSucceed = false;
  int updates = 0;
  int starts = 0;
  int aborts = 0;

 protected:
  void InternalOnStart() override { ++starts; }
  void InternalOnUpdate() override {
    ++updates;
    journal_.push_back(name_);
    if (clock) clock->AdvanceMs(stepCostMs);
    if (onStep) onStep();
    if (throwInUpdate) throw std::runtime_error("step exploded");
    SetProgress(static_cast<float>(updates) / static_cast<float>(stepsToFinish_));
    if (updates >= stepsToFinish_)
      SetStatus(failInsteadOfSucceed ? EAsyncOperationStatus::Failed : EAsyncOperationStatus::Succeed);
  }
  void InternalOnAbort() override { ++aborts; }

 private:
  std::string name_;
  std::vector<std::string>& journal_;
  int stepsToFinish_;
};

// A player on the manual clock, the system reset around each test, its stopwatch on a fake clock.
class AsyncFixture : public testing_support::PlayerFixture {
 protected:
  AsyncFixture() : fake_(std::make_shared<FakeClock>()) {
    AsyncOperationSystem::DestroyAll();
    AsyncOperationSystem::SetClock(fake_);
  }
  ~AsyncFixture() override {
    AsyncOperationSystem::DestroyAll();
    AsyncOperationSystem::SetClock(nullptr);
  }
  std::shared_ptr<TestOperation> Make(std::string name, int steps = 1, std::uint32_t priority = 0) {
    auto op = std::make_shared<TestOperation>(std::move(name), journal_, steps);
    op->SetPriority(priority);
    op->clock = fake_.get();
    return op;
  }
  std::shared_ptr<TestOperation> Start(std::string name, int steps = 1, std::uint32_t priority = 0) {
    auto op = Make(std::move(name), steps, priority);
    AsyncOperationSystem::StartOperation(op);
    return op;
  }
  // One per-frame step with the journal of that step only.
  std::vector<std::string> Step() {
    journal_.clear();
    AsyncOperationSystem::Update();
    return journal_;
  }

  std::shared_ptr<FakeClock> fake_;
  std::vector<std::string> journal_;
};

}  // namespace async_test

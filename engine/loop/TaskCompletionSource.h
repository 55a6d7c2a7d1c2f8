#pragma once
// A task without a result that completes when its source says so. Asynchronous sequences await
// it and resume at the moment of completion (at once when it is already complete).
//   TaskCompletionSource source;  ...  co_await source.Task();  ...  source.TrySetResult();
#include <coroutine>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/loop/Routine.h"

namespace engine {

namespace detail {
struct CompletionState {
  bool completed = false;
  std::uint64_t nextWaiterId = 1;
  std::vector<std::pair<std::uint64_t, std::coroutine_handle<>>> waiters;

  void Forget(std::uint64_t id) {
    std::erase_if(waiters, [id](const auto& w) { return w.first == id; });
  }
};
}  // namespace detail

class CompletionTask {
 public:
  CompletionTask() = default;  // an empty task is complete, like a finished one
  explicit CompletionTask(std::shared_ptr<detail::CompletionState> state) : state_(std::move(state)) {}

  bool IsCompleted() const { return !state_ || state_->completed; }
  friend bool operator==(const CompletionTask&, const CompletionTask&) = default;

  struct Awaiter {
    std::shared_ptr<detail::CompletionState> state;
    std::uint64_t waiterId = 0;
    explicit Awaiter(std::shared_ptr<detail::CompletionState> s) : state(std::move(s)) {}
    Awaiter(const Awaiter&) = delete;
    Awaiter& operator=(const Awaiter&) = delete;
    // A sequence dropped while it waits must not be resumed later.
    ~Awaiter() {
      if (waiterId && state) state->Forget(waiterId);
    }
    bool await_ready() const noexcept { return !state || state->completed; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
      static_assert(!std::is_same_v<P, Routine::promise_type>,
                    "step routines are resumed by the frame loop only: wait on a condition instead");
      waiterId = state->nextWaiterId++;
      state->waiters.emplace_back(waiterId, handle);
    }
    void await_resume() noexcept { waiterId = 0; }
  };
  Awaiter operator co_await() const { return Awaiter(state_); }

 private:
  std::shared_ptr<detail::CompletionState> state_;
};

class TaskCompletionSource {
 public:
  TaskCompletionSource() : state_(std::make_shared<detail::CompletionState>()) {}

  CompletionTask Task() const { return CompletionTask(state_); }
  bool IsCompleted() const { return state_->completed; }

  // Completes the task and resumes its waiters in the order they began waiting; false (and
  // nothing happens) when it was already complete.
  bool TrySetResult() {
    if (state_->completed) return false;
    state_->completed = true;
    auto state = state_;  // a waiter may drop the last owner of this source
    // One at a time from the shared list: a resumed waiter may destroy others, which then
    // take themselves off it.
    while (!state->waiters.empty()) {
      auto handle = state->waiters.front().second;
      state->waiters.erase(state->waiters.begin());
      handle.resume();
    }
    return true;
  }

 private:
  std::shared_ptr<detail::CompletionState> state_;
};

}  // namespace engine

#pragma once
// Asynchronous sequences on the main loop: eager coroutines that can await frame-loop waits,
// other tasks, delays with cancellation; fire-and-forget starts log their errors.
//   Task<int> Fetch() { co_await Delay(0.5f); co_return 42; }
#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/loop/CancellationToken.h"
#include "engine/loop/Routine.h"

namespace engine {

namespace detail {
void LogDetachedTaskError(std::exception_ptr error);
// The running player's scheduler takes a detached sequence (returned, null without one) until
// it ends by itself.
void* AdoptDetachedTask(std::coroutine_handle<> root);
void ReleaseDetachedTask(void* scheduler, std::coroutine_handle<> root);

template <class T>
struct TaskResult {
  std::optional<T> value;
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
  T take() { return std::move(*value); }
};
template <>
struct TaskResult<void> {
  void return_void() {}
  void take() {}
};
}  // namespace detail

template <class T = void>
class Task {
 public:
  struct promise_type : detail::WaitingPromise, detail::TaskResult<T> {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool detached = false;
    void* adoptedBy = nullptr;  // the scheduler holding this detached sequence
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        promise_type& p = h.promise();
        if (p.continuation) return p.continuation;
        if (p.detached) {
          if (p.error) detail::LogDetachedTaskError(p.error);
          detail::ReleaseDetachedTask(p.adoptedBy, h);
          h.destroy();
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Drop();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Task() { Drop(); }

  bool IsCompleted() const { return !h_ || h_.done(); }
  bool IsFaulted() const { return h_ && h_.done() && h_.promise().error; }
  // The result of a completed task; rethrows its error. std::logic_error for an empty task or
  // one still running, which have no result to give.
  T Result() {
    if (!h_ || !h_.done()) throw std::logic_error("the task has no result: it is empty or still running");
    if (h_.promise().error) std::rethrow_exception(h_.promise().error);
    return h_.promise().take();
  }
  // Fire and forget: the sequence runs on by itself; an error is logged when it ends.
  void Forget() {
    if (!h_) return;
    if (h_.done()) {
      if (h_.promise().error) detail::LogDetachedTaskError(h_.promise().error);
      h_.destroy();
    } else {
      h_.promise().detached = true;
      h_.promise().adoptedBy = detail::AdoptDetachedTask(h_);
    }
    h_ = {};
  }

  struct Awaiter {
    Handle h;
    bool await_ready() const noexcept { return !h || h.done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiting) noexcept {
      // The task would resume the routine itself, outside the frame loop that tracks it.
      static_assert(!std::is_same_v<P, Routine::promise_type>,
                    "step routines are resumed by the frame loop only: wait on a condition instead");
      h.promise().continuation = awaiting;
    }
    T await_resume() {
      if (h.promise().error) std::rethrow_exception(h.promise().error);
      return h.promise().take();
    }
  };
  Awaiter operator co_await() & { return Awaiter{h_}; }
  Awaiter operator co_await() && { return Awaiter{h_}; }

 private:
  explicit Task(Handle h) : h_(h) {}
  // Dropping an unfinished task cancels it: its frame and pending waits go away.
  void Drop() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

namespace detail {
template <class Derived>
struct CancellableWait : WaitAwaiter<Derived> {
  CancellationToken token;
  bool await_ready() const { return token.IsCancellationRequested(); }
  template <class P>
  requires std::is_base_of_v<WaitingPromise, P>
  void await_suspend(std::coroutine_handle<P> h) {
    this->suspensionId = Suspend(h, h.promise(), static_cast<Derived*>(this)->MakeWait(), &token, &this->cancelled);
  }
  void await_resume() const {
    if (this->cancelled || token.IsCancellationRequested()) throw OperationCanceledException();
  }
};
}  // namespace detail

// Wait `seconds` of scaled (or, with ignoreTimeScale, real) time; cancelling throws
// OperationCanceledException at the co_await.
struct Delay : detail::CancellableWait<Delay> {
  explicit Delay(float s, bool ignoreTimeScale_ = false, CancellationToken t = {})
      : seconds(s), ignoreTimeScale(ignoreTimeScale_) {
    token = std::move(t);
  }
  float seconds;
  bool ignoreTimeScale;
  Wait MakeWait() const {
    return ignoreTimeScale
               ? Wait{WaitKind::RealDelay, detail::CurrentRealTime() + seconds, detail::CurrentFrame(), {}, {}}
               : Wait{WaitKind::ScaledDelay, detail::CurrentScaledTime() + seconds, detail::CurrentFrame(), {}, {}};
  }
};
// Resume in the next frame.
struct Yield : detail::CancellableWait<Yield> {
  explicit Yield(CancellationToken t = {}) { token = std::move(t); }
  Wait MakeWait() const { return {WaitKind::NextFrame, 0, detail::CurrentFrame(), {}, {}}; }
};
// Resume when the predicate holds, checked once per frame.
struct WaitUntilAsync : detail::CancellableWait<WaitUntilAsync> {
  explicit WaitUntilAsync(std::function<bool()> p, CancellationToken t = {}) : predicate(std::move(p)) {
    token = std::move(t);
  }
  std::function<bool()> predicate;
  bool await_ready() const { return token.IsCancellationRequested() || predicate(); }
  Wait MakeWait() const { return {WaitKind::Condition, 0, detail::CurrentFrame(), predicate, {}}; }
};

}  // namespace engine

#pragma once
// Step routines: C++20 coroutines resumed by the frame loop, owned by the component that started them.
//   Routine Blink() { co_await WaitForSeconds{0.5f}; ... co_await NextFrame{}; }
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/base/Ptr.h"
#include "engine/loop/Wait.h"

namespace engine {

class MonoBehaviour;
class CancellationToken;

// The live state of one started routine; Coroutine is its shared handle.
struct RoutineState {
  std::coroutine_handle<> root;     // the outermost frame, destroyed when the routine ends or stops
  std::coroutine_handle<> current;  // the innermost suspended frame, resumed next
  Wait wait;
  Ptr<MonoBehaviour> owner;
  bool hasOwner = false;
  bool done = false;
  bool running = false;  // inside resume(): a stop then waits until the frame suspends
  bool stopPending = false;
  std::string name;  // set when started by name, for StopCoroutine(name)
  ~RoutineState();
  void Stop();
};

class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool isValid() const { return state_ != nullptr; }
  bool isDone() const { return !state_ || state_->done; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }
  bool operator==(const Coroutine&) const = default;

 private:
  std::shared_ptr<RoutineState> state_;
};

namespace detail {

// Promises of coroutines that can suspend on frame-loop waits.
struct WaitingPromise {
  // For step routines: the state of the routine this frame belongs to.
  RoutineState* routine = nullptr;
};

// Records `wait` for the suspending coroutine: in its routine's state, or as a standalone
// suspension for asynchronous sequences. Returns an id for cancellation bookkeeping (0 for routines).
std::uint64_t Suspend(std::coroutine_handle<> handle, WaitingPromise& promise, Wait wait,
                      const CancellationToken* token, bool* cancelledFlag);
void ForgetSuspension(std::uint64_t id);
std::uint64_t CurrentFrame();
double CurrentScaledTime();
double CurrentRealTime();

// Base of the simple wait awaitables; `Make` builds the wait when the coroutine suspends.
template <class Derived>
struct WaitAwaiter {
  std::uint64_t suspensionId = 0;
  bool cancelled = false;
  WaitAwaiter() = default;
  WaitAwaiter(const WaitAwaiter&) = default;
  // A frame destroyed while suspended must not leave its wait behind.
  ~WaitAwaiter() {
    if (suspensionId) ForgetSuspension(suspensionId);
  }
  bool await_ready() const noexcept { return false; }
  template <class P>
  requires std::is_base_of_v<WaitingPromise, P>
  void await_suspend(std::coroutine_handle<P> h) {
    suspensionId = Suspend(h, h.promise(), static_cast<Derived*>(this)->MakeWait(), nullptr, &cancelled);
  }
  void await_resume() const noexcept {}
};

}  // namespace detail

// Resume in the routine phase of the next frame.
struct NextFrame : detail::WaitAwaiter<NextFrame> {
  Wait MakeWait() const { return {WaitKind::NextFrame, 0, detail::CurrentFrame(), {}, {}}; }
};
// Resume after `seconds` of scaled game time. A wait of 0 or less (or not a number) resumes in
// the next frame, so a loop of zero-length waits steps once a frame instead of spinning.
struct WaitForSeconds : detail::WaitAwaiter<WaitForSeconds> {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  Wait MakeWait() const {
    if (!(seconds > 0)) return {WaitKind::NextFrame, 0, detail::CurrentFrame(), {}, {}};
    return {WaitKind::ScaledDelay, detail::CurrentScaledTime() + seconds, detail::CurrentFrame(), {}, {}};
  }
};
// Resume after `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime : detail::WaitAwaiter<WaitForSecondsRealtime> {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  Wait MakeWait() const {
    return {WaitKind::RealDelay, detail::CurrentRealTime() + seconds, detail::CurrentFrame(), {}, {}};
  }
};
// Resume at the end of this frame, after rendering.
struct WaitForEndOfFrame : detail::WaitAwaiter<WaitForEndOfFrame> {
  Wait MakeWait() const { return {WaitKind::EndOfFrame, 0, detail::CurrentFrame(), {}, {}}; }
};
// Resume once the predicate holds (checked once per frame, in the routine phase).
struct WaitUntil : detail::WaitAwaiter<WaitUntil> {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  Wait MakeWait() const { return {WaitKind::Condition, 0, detail::CurrentFrame(), predicate, {}}; }
};
struct WaitWhile : detail::WaitAwaiter<WaitWhile> {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate(); }
  Wait MakeWait() const {
    auto p = predicate;
    return {WaitKind::Condition, 0, detail::CurrentFrame(), [p] { return !p(); }, {}};
  }
};

class Routine {
 public:
  struct promise_type : detail::WaitingPromise {
    std::coroutine_handle<> continuation;  // the routine that awaits this one, if nested
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  explicit operator bool() const { return static_cast<bool>(h_); }
  Handle Release() { return std::exchange(h_, {}); }

  // Awaiting a routine inside another runs it nested: at once, then resuming the outer one
  // when it ends; its exception surfaces at the co_await.
  struct NestedAwaiter {
    Handle child;
    ~NestedAwaiter() {
      if (child) child.destroy();
    }
    bool await_ready() const noexcept { return !child; }
    template <class P>
    requires std::is_base_of_v<detail::WaitingPromise, P> std::coroutine_handle<> await_suspend(
        std::coroutine_handle<P> parent) {
      child.promise().routine = parent.promise().routine;
      child.promise().continuation = parent;
      if (child.promise().routine) child.promise().routine->current = child;
      return child;
    }
    void await_resume() {
      if (child && child.promise().routine) child.promise().routine->current = {};
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  NestedAwaiter operator co_await() && { return NestedAwaiter{Release()}; }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// Awaiting a started routine's handle resumes once it has finished (or stopped).
struct CoroutineAwaiter : detail::WaitAwaiter<CoroutineAwaiter> {
  explicit CoroutineAwaiter(Coroutine c) : routine(std::move(c)) {}
  Coroutine routine;
  bool await_ready() const { return routine.isDone(); }
  Wait MakeWait() const { return {WaitKind::Routine, 0, detail::CurrentFrame(), {}, routine.state()}; }
};
inline CoroutineAwaiter operator co_await(Coroutine c) { return CoroutineAwaiter(std::move(c)); }

}  // namespace engine

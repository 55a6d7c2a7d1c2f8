/*
 * Holds suspended coroutines and resumes them once their recorded waits are met. Step routines
 * keep their wait in a shared RoutineState, while task sequences register a Suspension under an
 * id; both arrive through detail::Suspend, which finds the scheduler through the current player.
 * ResumeFrameWaits and ResumeEndOfFrame compare those waits with the frame counter and the two
 * clocks, so these must be set before a pass. Delayed calls by method name fire at the tail of
 * ResumeFrameWaits.
 */
#include "engine/loop/Scheduler.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/base/ErrorText.h"
#include "engine/loop/CancellationToken.h"
#include "engine/loop/Player.h"
#include "engine/loop/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

RoutineState::~RoutineState() {
  if (root) root.destroy();
}

// Marks the routine done at once, so later passes skip it. A coroutine frame may be destroyed only
// while suspended, so a routine that stops itself is left for ResumeRoutine to destroy after
// resume() returns.
void RoutineState::Stop() {
  done = true;
  if (running) {
    stopPending = true;
    return;
  }
  if (root) {
    // The handle is emptied first, so a second Stop() from a destructor inside the frame finds
    // nothing to destroy. Nested routines go too, since each parent frame holds its child in a
    // NestedAwaiter.
    auto h = std::exchange(root, {});
    current = {};
    h.destroy();
  }
}

namespace detail {

static Scheduler* CurrentScheduler() {
  Player* p = Player::Current();
  return p ? &p->scheduler() : nullptr;
}

// A step routine has one wait at a time, stored in its state with the innermost frame as the next
// to resume. Other coroutines get an entry in the scheduler; the id 0 tells the awaiter's
// destructor that there is nothing to forget.
std::uint64_t Suspend(std::coroutine_handle<> handle, WaitingPromise& promise, Wait wait,
                      const CancellationToken* token, bool* cancelledFlag) {
  if (promise.routine) {
    promise.routine->current = handle;
    promise.routine->wait = std::move(wait);
    return 0;
  }
  Scheduler* s = CurrentScheduler();
  if (!s) {
    // No frame loop: nothing will ever resume this; report it instead of hanging silently.
    Debug::LogError("asynchronous wait started without a running player; it will not resume");
    return 0;
  }
  return s->AddSuspension(handle, std::move(wait), token, cancelledFlag);
}

// Also runs after a normal resumption, when the entry is already gone; erasing an unknown id does
// nothing.
void ForgetSuspension(std::uint64_t id) {
  if (Scheduler* s = CurrentScheduler()) s->RemoveSuspension(id);
}

std::uint64_t CurrentFrame() {
  Scheduler* s = CurrentScheduler();
  return s ? s->frame : 0;
}
double CurrentScaledTime() {
  Scheduler* s = CurrentScheduler();
  return s ? s->scaledTime : 0;
}
double CurrentRealTime() {
  Scheduler* s = CurrentScheduler();
  return s ? s->realTime : 0;
}

void LogDetachedTaskError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceledException&) {
    // A cancelled fire-and-forget sequence is an expected end, not an error.
  } catch (...) {
    Debug::Write(LogType::Exception, CurrentErrorText("asynchronous sequence failed with an unknown error"));
  }
}

// Returns the scheduler used, so that the later release reaches the same one even if another
// player is current by then.
void* AdoptDetachedTask(std::coroutine_handle<> root) {
  Scheduler* s = CurrentScheduler();
  if (s) s->AdoptDetached(root);
  return s;
}

void ReleaseDetachedTask(void* scheduler, std::coroutine_handle<> root) {
  if (scheduler) static_cast<Scheduler*>(scheduler)->ReleaseDetached(root);
}

}  // namespace detail

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() { StopEverything(); }

// The routine runs up to its first suspension before this returns, so the handle may already be
// done. The state is listed before that run, and a finished one stays listed until the next pass
// removes it.
Coroutine Scheduler::Start(Routine routine, MonoBehaviour* owner, std::string name) {
  if (!routine) return {};
  auto state = std::make_shared<RoutineState>();
  Routine::Handle h = routine.Release();
  h.promise().routine = state.get();
  state->root = h;
  state->current = h;
  state->owner = owner;
  state->hasOwner = owner != nullptr;
  state->name = std::move(name);
  routines_.push_back(state);
  ResumeRoutine(state);
  return Coroutine(state);
}

void Scheduler::ResumeRoutine(const std::shared_ptr<RoutineState>& state) {
  if (state->done || !state->current) return;
  state->wait = {};
  auto h = state->current;
  state->running = true;
  h.resume();
  state->running = false;
  // Only the root frame decides the end: a nested routine that finishes passes control to its
  // parent within the same resume(). The error is read before the root is destroyed, because it
  // lives in the root's promise.
  if (state->root && (state->root.done() || state->stopPending)) {
    auto root = Routine::Handle::from_address(state->root.address());
    std::exception_ptr error = state->root.done() ? root.promise().error : nullptr;
    state->done = true;
    state->root = {};
    state->current = {};
    root.destroy();
    if (error) Debug::LogException(error);
  }
}

void Scheduler::StopAllOf(const MonoBehaviour* owner) {
  for (auto& r : routines_)
    if (r->hasOwner && r->owner.get() == owner) r->Stop();
}

void Scheduler::StopNamed(const MonoBehaviour* owner, std::string_view name) {
  for (auto& r : routines_)
    if (r->hasOwner && r->owner.get() == owner && r->name == name) r->Stop();
}

// Ids start at 1 and grow, so sorting them gives the order in which the waits began, which the
// unordered map does not keep.
std::uint64_t Scheduler::AddSuspension(std::coroutine_handle<> handle, Wait wait, const CancellationToken* token,
                                       bool* cancelledFlag) {
  std::uint64_t id = nextSuspensionId_++;
  suspensions_.emplace(id, Suspension{handle, std::move(wait), token, cancelledFlag});
  return id;
}

void Scheduler::RemoveSuspension(std::uint64_t id) { suspensions_.erase(id); }

void Scheduler::AddInvoke(MonoBehaviour* owner, std::string method, double at, double repeatRate) {
  invokes_.push_back({Ptr<MonoBehaviour>(owner), owner, std::move(method), at, repeatRate});
}

// Entries are only marked here; RunInvokes erases them later, so its stored indices stay valid.
void Scheduler::CancelInvokes(const MonoBehaviour* owner, std::string_view method) {
  for (auto& inv : invokes_)
    if (inv.ownerKey == owner && (method.empty() || inv.method == method)) inv.cancelled = true;
}

bool Scheduler::HasInvoke(const MonoBehaviour* owner, std::string_view method) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& inv) {
    return !inv.cancelled && inv.ownerKey == owner && (method.empty() || inv.method == method);
  });
}

bool Scheduler::Ready(const Wait& wait) const {
  switch (wait.kind) {
    case WaitKind::None:
      return true;
    case WaitKind::NextFrame:
      // A wait recorded in frame 10 is first ready in frame 11, even if it is checked again within
      // frame 10.
      return frame > wait.frame;
    case WaitKind::ScaledDelay:
      return scaledTime >= wait.until;
    case WaitKind::RealDelay:
      return realTime >= wait.until;
    case WaitKind::EndOfFrame:
      // ResumeEndOfFrame selects these by kind, so the ordinary pass must leave them alone.
      return false;
    case WaitKind::Condition:
      return wait.condition && wait.condition();
    case WaitKind::Routine:
      return !wait.other || wait.other->done;
  }
  return false;
}

void Scheduler::ResumeFrameWaits() {
  // Routines: a snapshot, since resumed routines may start or stop others. Its buffer is kept
  // between frames so that a frame of running routines allocates nothing.
  {
    auto snapshot = snapshots_.Borrow();
    snapshot->assign(routines_.begin(), routines_.end());
    for (auto& r : *snapshot) {
      if (r->done) continue;
      if (r->hasOwner) {
        MonoBehaviour* owner = r->owner.get();
        // An inactive or vanished owner ends the routine for good; reactivating the object does
        // not continue it.
        if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
          r->Stop();
          continue;
        }
      }
      bool ready = false;
      try {
        ready = Ready(r->wait);
      } catch (...) {
        Debug::LogException(std::current_exception());
        r->Stop();
        continue;
      }
      // Readiness is judged in list order. If A starts B and waits for it, A is listed first, so
      // when B ends during this pass in frame 10, A resumes in frame 11.
      if (ready) ResumeRoutine(r);
    }
  }
  std::erase_if(routines_, [](const auto& r) { return r->done; });

  // Asynchronous sequences.
  std::vector<std::uint64_t> due;
  for (auto& [id, s] : suspensions_) {
    // Cancellation wakes a sequence before its time or condition is met, so that its co_await can
    // throw.
    bool cancel = s.token && s.token->IsCancellationRequested();
    bool ready = cancel;
    if (!ready) {
      try {
        ready = Ready(s.wait);
      } catch (...) {
        ready = true;  // a throwing condition ends the wait; the sequence sees no error here
      }
    }
    if (ready) due.push_back(id);
  }
  std::sort(due.begin(), due.end());  // resume in the order the waits began
  for (std::uint64_t id : due) {
    auto it = suspensions_.find(id);
    if (it == suspensions_.end()) continue;  // removed by an earlier resumption
    // Copied and erased before resuming, because the sequence may add its next wait to the map or
    // destroy its own frame.
    Suspension s = it->second;
    suspensions_.erase(it);
    if (s.token && s.token->IsCancellationRequested() && s.cancelledFlag) *s.cancelledFlag = true;
    s.handle.resume();
  }
  RunInvokes();
}

// Due calls are copied before any runs, since a called method may add or cancel entries in the
// list.
void Scheduler::RunInvokes() {
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < invokes_.size(); ++i)
    if (!invokes_[i].cancelled && scaledTime >= invokes_[i].at) due.push_back(i);
  std::vector<PendingInvoke> firing;
  for (std::size_t i : due) firing.push_back(invokes_[i]);
  for (std::size_t i : due) {
    if (invokes_[i].repeatRate > 0) {
      // Counts from the due time rather than from now, so the rhythm does not drift: due at 2.0
      // with a rate of 0.5 and fired at 2.1, it is next due at 2.5. A late entry fires once per
      // pass until it catches up.
      invokes_[i].at += invokes_[i].repeatRate;
    } else {
      invokes_[i].cancelled = true;
    }
  }
  std::erase_if(invokes_, [](const PendingInvoke& inv) { return inv.cancelled || !inv.owner; });
  for (auto& inv : firing) {
    MonoBehaviour* owner = inv.owner.get();
    // Checked for each call, as an earlier one in this loop may have destroyed the owner.
    if (!owner || owner->IsDestroying()) continue;
    owner->SendMessage(inv.method);
  }
}

// Works from lists taken at the start, so a coroutine that waits for the end of frame again is
// resumed in the next call, not in this one.
void Scheduler::ResumeEndOfFrame() {
  {
    auto snapshot = snapshots_.Borrow();
    snapshot->assign(routines_.begin(), routines_.end());
    for (auto& r : *snapshot)
      if (!r->done && r->wait.kind == WaitKind::EndOfFrame) ResumeRoutine(r);
  }
  std::erase_if(routines_, [](const auto& r) { return r->done; });
  std::vector<std::uint64_t> due;
  for (auto& [id, s] : suspensions_)
    if (s.wait.kind == WaitKind::EndOfFrame) due.push_back(id);
  std::sort(due.begin(), due.end());
  for (std::uint64_t id : due) {
    auto it = suspensions_.find(id);
    if (it == suspensions_.end()) continue;
    auto h = it->second.handle;
    suspensions_.erase(it);
    h.resume();
  }
}

void Scheduler::AdoptDetached(std::coroutine_handle<> root) { detached_.insert(root.address()); }

// Called before a finished sequence destroys its own frame, so StopEverything cannot destroy it a
// second time.
void Scheduler::ReleaseDetached(std::coroutine_handle<> root) { detached_.erase(root.address()); }

// The lists are moved into locals because destroying frames runs destructors that may call back
// into the scheduler. A repeated call finds them empty.
void Scheduler::StopEverything() {
  auto routines = std::move(routines_);
  for (auto& r : routines) r->Stop();
  invokes_.clear();
  // A destroyed frame destroys the tasks it awaits, so each chain goes from its root down.
  auto detached = std::move(detached_);
  detached_.clear();
  for (void* address : detached) std::coroutine_handle<>::from_address(address).destroy();
  // Standalone sequences belong to their Task objects; their frames go with them.
  suspensions_.clear();
}

}  // namespace engine

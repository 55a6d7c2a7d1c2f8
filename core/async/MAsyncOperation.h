#pragma once
// An operation stepped by AsyncOperationSystem once per frame until it is done: status,
// progress, priority, error text, completion callbacks and an awaitable task. Operations are
// held by std::shared_ptr; the system keeps them alive while they are listed.
//   auto op = std::make_shared<MyOperation>();
//   op->Completed += [](MAsyncOperation& o) { ... };
//   AsyncOperationSystem::StartOperation(op);
//   co_await op->Task();     // in an asynchronous sequence: resumes once it has finished
//   co_await op;             // in a step routine: resumes in the first frame it is done
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/loop/TaskCompletionSource.h"

enum class EAsyncOperationStatus : std::int32_t { None = 0, Processing = 1, Succeed = 2, Failed = 3 };

class AsyncOperationSystem;

class MAsyncOperation {
 public:
  using Callback = std::function<void(MAsyncOperation&)>;
  using CallbackId = std::uint64_t;

  // Subscribing to a done operation runs the callback at once (it is not kept, id 0);
  // otherwise it runs in the finishing step. `-=` takes the id `+=` gave.
  class CompletedEvent {
   public:
    explicit CompletedEvent(MAsyncOperation& owner) : owner_(owner) {}
    CallbackId operator+=(Callback callback);
    void operator-=(CallbackId id);

   private:
    MAsyncOperation& owner_;
  };

  virtual ~MAsyncOperation() = default;
  MAsyncOperation(const MAsyncOperation&) = delete;
  MAsyncOperation& operator=(const MAsyncOperation&) = delete;

  std::uint32_t Priority() const { return priority_; }
  void SetPriority(std::uint32_t priority) { priority_ = priority; }
  EAsyncOperationStatus Status() const { return status_; }
  const std::string& Error() const { return error_; }  // empty: none
  float Progress() const { return progress_; }
  bool IsDone() const { return status_ == EAsyncOperationStatus::Succeed || status_ == EAsyncOperationStatus::Failed; }
  // Set by the finishing step; the system drops finished operations at the end of its step.
  bool IsFinish() const { return isFinish_; }

  // Created on the first request (complete at once when the operation is done) and completed
  // by the finishing step; every request gives the same task.
  engine::CompletionTask Task();
  CompletedEvent Completed{*this};

  // The enumerator a step routine waits on: advancing says "not done yet"; no element; no reset.
  virtual bool MoveNext() { return !IsDone(); }
  virtual std::nullptr_t Current() const { return nullptr; }
  virtual void Reset() {}
  // Higher priorities sort first in an ascending sort: <0 when this one goes before `other`.
  virtual int CompareTo(const MAsyncOperation& other) const;

 protected:
  MAsyncOperation() = default;

  virtual void InternalOnStart() = 0;
  virtual void InternalOnUpdate() = 0;
  virtual void InternalOnAbort() {}

  void SetStatus(EAsyncOperationStatus status) { status_ = status; }
  void SetError(std::string error) { error_ = std::move(error); }
  void SetProgress(float progress) { progress_ = progress; }
  void ClearCompletedCallback() { callbacks_.clear(); }
  // The finishing step: progress 1, every subscribed callback (one that throws is logged and
  // the rest still run), then the task. Runs once; later calls do nothing.
  void SetFinish();

 private:
  friend class AsyncOperationSystem;
  // Status Processing, then InternalOnStart.
  void SetStart();
  // A not-done operation fails with "user abort" and a warning; a done one is left alone.
  void SetAbort();
  // One update step, from the system's per-frame step; an error it raises fails the operation.
  void RunUpdateStep();
  // A start or update hook threw: the operation fails with `error`, logged with `stage`.
  void FailFromHook(std::string_view stage, std::string error);

  std::vector<std::pair<CallbackId, Callback>> callbacks_;
  CallbackId nextCallbackId_ = 1;
  bool isFinish_ = false;
  std::uint32_t priority_ = 0;
  EAsyncOperationStatus status_ = EAsyncOperationStatus::None;
  std::string error_;
  float progress_ = 0;
  std::unique_ptr<engine::TaskCompletionSource> taskCompletionSource_;
};

// Lets a step routine or an asynchronous sequence wait on an operation: `co_await op;` resumes
// in the first frame (routine phase) in which the operation is done.
struct MAsyncOperationWait : engine::detail::WaitAwaiter<MAsyncOperationWait> {
  explicit MAsyncOperationWait(std::shared_ptr<MAsyncOperation> op) : operation(std::move(op)) {}
  std::shared_ptr<MAsyncOperation> operation;
  bool await_ready() const { return !operation || !operation->MoveNext(); }
  engine::Wait MakeWait() const {
    return {engine::WaitKind::Condition,
            0,
            engine::detail::CurrentFrame(),
            [op = operation] { return !op->MoveNext(); },
            {}};
  }
};

template <class T>
requires std::is_base_of_v<MAsyncOperation, T> MAsyncOperationWait
operator co_await(const std::shared_ptr<T>& operation) {
  return MAsyncOperationWait(operation);
}

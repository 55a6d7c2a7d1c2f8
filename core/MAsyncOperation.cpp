/*
 * Runs the life cycle shared by asynchronous operations. Starting sets the status to Processing
 * and calls the start hook, each update step calls the update hook, and finishing runs the
 * completion callbacks and then completes the task. Failing and finishing are separate: an abort
 * or a thrown exception only records a failed status and an error, and the callbacks wait until
 * SetFinish is called.
 */
#include "core/MAsyncOperation.h"

#include <exception>

#include "core/TDebug.h"
#include "core/TypeNames.h"

MAsyncOperation::CallbackId MAsyncOperation::CompletedEvent::operator+=(Callback callback) {
  if (!callback) return 0;
  // A late subscriber is called at once, and 0 tells it that nothing was stored to unsubscribe.
  // Unlike in SetFinish, an exception from the callback reaches the subscriber here.
  if (owner_.IsDone()) {
    callback(owner_);
    return 0;
  }
  CallbackId id = owner_.nextCallbackId_++;
  owner_.callbacks_.emplace_back(id, std::move(callback));
  return id;
}

void MAsyncOperation::CompletedEvent::operator-=(CallbackId id) {
  std::erase_if(owner_.callbacks_, [id](const auto& entry) { return entry.first == id; });
}

engine::CompletionTask MAsyncOperation::Task() {
  if (!taskCompletionSource_) {
    taskCompletionSource_ = std::make_unique<engine::TaskCompletionSource>();
    // The source is made on first request, so one created after the operation is done must be
    // completed here. The task completes on failure too, so whoever waits on it has to check the
    // status.
    if (IsDone()) taskCompletionSource_->TrySetResult();
  }
  return taskCompletionSource_->Task();
}

int MAsyncOperation::CompareTo(const MAsyncOperation& other) const {
  // Higher priority sorts first: 5 compared with 2 gives -1.
  if (other.priority_ == priority_) return 0;
  return other.priority_ < priority_ ? -1 : 1;
}

void MAsyncOperation::SetStart() {
  // Set before the hook, so that a status the hook sets itself is not overwritten.
  status_ = EAsyncOperationStatus::Processing;
  try {
    InternalOnStart();
  } catch (const std::exception& e) {
    // Failed at once; the next per-frame step finishes it like any other failure.
    status_ = EAsyncOperationStatus::Failed;
    error_ = e.what();
    TDebug::LogError("Async operation " + core_detail::ShortTypeName(typeid(*this)) + " failed to start: " + error_);
  } catch (...) {
    status_ = EAsyncOperationStatus::Failed;
    error_ = "unknown error";
    TDebug::LogError("Async operation " + core_detail::ShortTypeName(typeid(*this)) + " failed to start: " + error_);
  }
}

void MAsyncOperation::SetAbort() {
  if (IsDone()) return;
  status_ = EAsyncOperationStatus::Failed;
  error_ = "user abort";
  TDebug::LogWarning("Async operaiton has been abort : " + core_detail::ShortTypeName(typeid(*this)));
  // One failing abort hook must not keep the others of a ClearOperation from running.
  try {
    InternalOnAbort();
  } catch (const std::exception& e) {
    TDebug::LogError("Async operation " + core_detail::ShortTypeName(typeid(*this)) + " failed in its abort: " + e.what());
  } catch (...) {
    TDebug::LogError("Async operation " + core_detail::ShortTypeName(typeid(*this)) + " failed in its abort: unknown error");
  }
}

void MAsyncOperation::RunUpdateStep() {
  try {
    InternalOnUpdate();
  } catch (const std::exception& e) {
    // A step that throws would throw again every frame: the operation fails and is finished.
    status_ = EAsyncOperationStatus::Failed;
    error_ = e.what();
    TDebug::LogError("Async operation " + core_detail::ShortTypeName(typeid(*this)) + " failed in its update: " + error_);
  } catch (...) {
    status_ = EAsyncOperationStatus::Failed;
    error_ = "unknown error";
    TDebug::LogError("Async operation " + core_detail::ShortTypeName(typeid(*this)) + " failed in its update: " + error_);
  }
}

void MAsyncOperation::SetFinish() {
  if (isFinish_) return;
  // Set before the callbacks run, so a nested SetFinish returns at once instead of completing
  // twice.
  isFinish_ = true;
  progress_ = 1;
  // Taken out first: a callback may subscribe or unsubscribe while the list runs.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& [id, callback] : callbacks) {
    try {
      callback(*this);
    } catch (const std::exception& e) {
      TDebug::LogError("Async operation " + core_detail::ShortTypeName(typeid(*this)) +
                       ": a completion callback failed: " + e.what());
    } catch (...) {
      TDebug::LogError("Async operation " + core_detail::ShortTypeName(typeid(*this)) +
                       ": a completion callback failed with an unknown error");
    }
  }
  if (taskCompletionSource_) taskCompletionSource_->TrySetResult();
}

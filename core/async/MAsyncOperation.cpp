#include "core/async/MAsyncOperation.h"

#include <string_view>

#include "core/log/TDebug.h"
#include "core/util/TypeNames.h"
#include "engine/base/ErrorText.h"

using engine::ErrorThrownBy;

MAsyncOperation::CallbackId MAsyncOperation::CompletedEvent::operator+=(Callback callback) {
  if (!callback) return 0;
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
    if (IsDone()) taskCompletionSource_->TrySetResult();
  }
  return taskCompletionSource_->Task();
}

int MAsyncOperation::CompareTo(const MAsyncOperation& other) const {
  if (other.priority_ == priority_) return 0;
  return other.priority_ < priority_ ? -1 : 1;
}

void MAsyncOperation::SetStart() {
  status_ = EAsyncOperationStatus::Processing;
  // Failed at once; the next per-frame step finishes it like any other failure.
  if (auto error = ErrorThrownBy([this] { InternalOnStart(); })) FailFromHook("to start", std::move(*error));
}

void MAsyncOperation::SetAbort() {
  if (IsDone()) return;
  status_ = EAsyncOperationStatus::Failed;
  error_ = "user abort";
  TDebug::LogWarning("Async operaiton has been abort : " + core_detail::ShortTypeName(typeid(*this)));
  // One failing abort hook must not keep the others of a ClearOperation from running.
  if (auto error = ErrorThrownBy([this] { InternalOnAbort(); })) {
    TDebug::LogError("Async operation " + core_detail::ShortTypeName(typeid(*this)) +
                     " failed in its abort: " + *error);
  }
}

void MAsyncOperation::RunUpdateStep() {
  // A step that throws would throw again every frame: the operation fails and is finished.
  if (auto error = ErrorThrownBy([this] { InternalOnUpdate(); })) FailFromHook("in its update", std::move(*error));
}

void MAsyncOperation::FailFromHook(std::string_view stage, std::string error) {
  status_ = EAsyncOperationStatus::Failed;
  error_ = std::move(error);
  TDebug::LogError("Async operation " + core_detail::ShortTypeName(typeid(*this)) + " failed " + std::string(stage) +
                   ": " + error_);
}

void MAsyncOperation::SetFinish() {
  if (isFinish_) return;
  isFinish_ = true;
  progress_ = 1;
  // Taken out first: a callback may subscribe or unsubscribe while the list runs.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& [id, callback] : callbacks) {
    try {
      callback(*this);
    } catch (...) {
      TDebug::LogError("Async operation " + core_detail::ShortTypeName(typeid(*this)) +
                       ": a completion callback failed: " + engine::CurrentErrorText());
    }
  }
  if (taskCompletionSource_) taskCompletionSource_->TrySetResult();
}

#include "engine/assets/GameAsyncOperation.h"

#include "engine/base/Debug.h"
#include "engine/base/ErrorText.h"

namespace engine {

void GameAsyncOperation::Abort() {
  if (IsDone()) return;
  status_ = EOperationStatus::Failed;
  error_ = "user abort";
  if (auto error = ErrorThrownBy([this] { OnAbort(); })) {
    Debug::LogError("a package operation failed in its abort: " + *error);
  }
}

void GameAsyncOperation::FailFromHook(std::string_view stage, std::string error) {
  status_ = EOperationStatus::Failed;
  error_ = std::move(error);
  Debug::LogError("a package operation failed " + std::string(stage) + ": " + error_);
}

void GameOperationRunner::StartOperation(const std::shared_ptr<GameAsyncOperation>& operation) {
  std::shared_ptr<GameAsyncOperation> op = operation;
  if (!op) {
    Debug::LogError("GameOperationRunner.StartOperation: the operation is null");
    return;
  }
  if (op->status_ != EOperationStatus::None) {
    Debug::LogWarning("GameOperationRunner.StartOperation: the operation has already been started; ignored");
    return;
  }
  op->status_ = EOperationStatus::Processing;
  operations_.push_back(op);
  if (auto error = ErrorThrownBy([&op] { op->OnStart(); })) op->FailFromHook("to start", std::move(*error));
}

void GameOperationRunner::Update() {
  // Operations started during this update join in the next one.
  const std::size_t count = operations_.size();
  for (std::size_t i = 0; i < count && i < operations_.size(); ++i) {
    std::shared_ptr<GameAsyncOperation> op = operations_[i];
    if (op->IsDone()) continue;
    if (auto error = ErrorThrownBy([&op] { op->OnUpdate(); })) op->FailFromHook("in its update", std::move(*error));
  }
  for (auto& op : operations_)
    if (op->IsDone()) op->progress_ = 1;
  std::erase_if(operations_, [](const auto& op) { return op->IsDone(); });
}

}  // namespace engine

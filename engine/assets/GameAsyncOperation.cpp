#include "engine/assets/GameAsyncOperation.h"

#include <exception>

#include "engine/app/Debug.h"

namespace engine {

void GameAsyncOperation::Abort() {
  if (IsDone()) return;
  status_ = EOperationStatus::Failed;
  error_ = "user abort";
  try {
    OnAbort();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("a package operation failed in its abort: ") + e.what());
  } catch (...) {
    Debug::LogError("a package operation failed in its abort: unknown error");
  }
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
  try {
    op->OnStart();
  } catch (const std::exception& e) {
    op->status_ = EOperationStatus::Failed;
    op->error_ = e.what();
    Debug::LogError("a package operation failed to start: " + op->error_);
  } catch (...) {
    op->status_ = EOperationStatus::Failed;
    op->error_ = "unknown error";
    Debug::LogError("a package operation failed to start: " + op->error_);
  }
}

void GameOperationRunner::Update() {
  // Operations started during this update join in the next one.
  const std::size_t count = operations_.size();
  for (std::size_t i = 0; i < count && i < operations_.size(); ++i) {
    std::shared_ptr<GameAsyncOperation> op = operations_[i];
    if (op->IsDone()) continue;
    try {
      op->OnUpdate();
    } catch (const std::exception& e) {
      op->status_ = EOperationStatus::Failed;
      op->error_ = e.what();
      Debug::LogError("a package operation failed in its update: " + op->error_);
    } catch (...) {
      op->status_ = EOperationStatus::Failed;
      op->error_ = "unknown error";
      Debug::LogError("a package operation failed in its update: " + op->error_);
    }
  }
  for (auto& op : operations_)
    if (op->IsDone()) op->progress_ = 1;
  std::erase_if(operations_, [](const auto& op) { return op->IsDone(); });
}

}  // namespace engine

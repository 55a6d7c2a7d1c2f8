#pragma once
// The asset package's own operations: a base with status, error and progress that the
// package's runner starts, steps once per frame and drops once done.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetHandle.h"

namespace engine {

class GameOperationRunner;

class GameAsyncOperation {
 public:
  virtual ~GameAsyncOperation() = default;
  GameAsyncOperation(const GameAsyncOperation&) = delete;
  GameAsyncOperation& operator=(const GameAsyncOperation&) = delete;

  EOperationStatus Status() const { return status_; }
  const std::string& Error() const { return error_; }
  float Progress() const { return progress_; }
  bool IsDone() const { return status_ == EOperationStatus::Succeed || status_ == EOperationStatus::Failed; }
  // A running operation fails with "user abort" and its abort hook runs; a done one is left alone.
  void Abort();

 protected:
  GameAsyncOperation() = default;
  virtual void OnStart() = 0;
  virtual void OnUpdate() = 0;
  virtual void OnAbort() = 0;

  void SetStatus(EOperationStatus status) { status_ = status; }
  void SetError(std::string error) { error_ = std::move(error); }
  void SetProgress(float progress) { progress_ = progress; }

 private:
  friend class GameOperationRunner;
  // A start or update hook threw: the operation fails with `error`, logged with `stage`.
  void FailFromHook(std::string_view stage, std::string error);

  EOperationStatus status_ = EOperationStatus::None;
  std::string error_;
  float progress_ = 0;
};

class GameOperationRunner {
 public:
  // Status Processing and the start hook; refused with a warning when already started.
  void StartOperation(const std::shared_ptr<GameAsyncOperation>& operation);
  // One update per running operation; done ones get progress 1 and leave. An update that
  // throws fails its operation with the error text (logged).
  void Update();
  std::size_t count() const { return operations_.size(); }

 private:
  std::vector<std::shared_ptr<GameAsyncOperation>> operations_;
};

}  // namespace engine

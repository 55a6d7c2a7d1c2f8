#pragma once
// Cooperative cancellation for asynchronous sequences.
#include <memory>
#include <stdexcept>

namespace engine {

class OperationCanceledException : public std::runtime_error {
 public:
  OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

class CancellationToken {
 public:
  CancellationToken() = default;  // never cancelled
  bool IsCancellationRequested() const { return flag_ && *flag_; }
  bool CanBeCanceled() const { return flag_ != nullptr; }
  void ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
  }

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<bool> flag) : flag_(std::move(flag)) {}
  std::shared_ptr<bool> flag_;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource() : flag_(std::make_shared<bool>(false)) {}
  CancellationToken Token() const { return CancellationToken(flag_); }
  void Cancel() { *flag_ = true; }
  bool IsCancellationRequested() const { return *flag_; }

 private:
  std::shared_ptr<bool> flag_;
};

}  // namespace engine

#pragma once
// Time sources for the frame loop: the real monotonic clock, or a manual one that tests step.
#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;  // seconds since the clock started
};

class RealClock final : public Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

// Advances only when told: by `frameStep` at the start of each frame, or by Advance().
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double frameStep = 1.0 / 60.0) : frameStep_(frameStep) {}
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }
  double frameStep() const { return frameStep_; }
  void SetFrameStep(double s) { frameStep_ = s; }

 private:
  double now_ = 0;
  double frameStep_;
};

}  // namespace engine

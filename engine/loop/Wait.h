#pragma once
// What a suspended step routine or asynchronous sequence waits for; the frame loop checks it.
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

struct RoutineState;

enum class WaitKind : std::uint8_t {
  None,         // runnable now
  NextFrame,    // resume in the routine phase of a later frame
  ScaledDelay,  // resume once scaled time reaches `until`
  RealDelay,    // resume once real (unscaled) time reaches `until`
  EndOfFrame,   // resume at the end of the current frame, after rendering
  Condition,    // resume in the routine phase when `condition` holds
  Routine,      // resume when `other` has finished
};

struct Wait {
  WaitKind kind = WaitKind::None;
  double until = 0;
  std::uint64_t frame = 0;  // frame in which the wait began
  std::function<bool()> condition;
  std::shared_ptr<RoutineState> other;
};

}  // namespace engine

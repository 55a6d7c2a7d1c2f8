#pragma once
// Resumes step routines and asynchronous sequences, and fires delayed calls, in their frame phases.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/ScratchVectors.h"
#include "engine/loop/Routine.h"

namespace engine {

class CancellationToken;

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Step routines.
  Coroutine Start(Routine routine, MonoBehaviour* owner, std::string name = {});
  void StopAllOf(const MonoBehaviour* owner);
  void StopNamed(const MonoBehaviour* owner, std::string_view name);
  std::size_t routineCount() const { return routines_.size(); }

  // Standalone suspensions of asynchronous sequences.
  std::uint64_t AddSuspension(std::coroutine_handle<> handle, Wait wait, const CancellationToken* token,
                              bool* cancelledFlag);
  void RemoveSuspension(std::uint64_t id);
  std::size_t suspensionCount() const { return suspensions_.size(); }

  // Fire-and-forget sequences still running belong to the scheduler: it ends them (their
  // frames, and with them every sequence they await) when it stops.
  void AdoptDetached(std::coroutine_handle<> root);
  void ReleaseDetached(std::coroutine_handle<> root);
  std::size_t detachedCount() const { return detached_.size(); }

  // Delayed calls by name.
  void AddInvoke(MonoBehaviour* owner, std::string method, double at, double repeatRate);
  void CancelInvokes(const MonoBehaviour* owner, std::string_view method);  // empty name: all
  bool HasInvoke(const MonoBehaviour* owner, std::string_view method) const;

  // Frame phases.
  void ResumeFrameWaits();  // next-frame, delays, conditions, finished routines; then delayed calls
  void ResumeEndOfFrame();
  void StopEverything();

  // Time source the waits read (set by the player each frame).
  std::uint64_t frame = 0;
  double scaledTime = 0;
  double realTime = 0;

 private:
  struct Suspension {
    std::coroutine_handle<> handle;
    Wait wait;
    const CancellationToken* token = nullptr;
    bool* cancelledFlag = nullptr;
  };
  struct PendingInvoke {
    Ptr<MonoBehaviour> owner;
    const MonoBehaviour* ownerKey;
    std::string method;
    double at;
    double repeatRate;
    bool cancelled = false;
  };
  bool Ready(const Wait& wait) const;
  void ResumeRoutine(const std::shared_ptr<RoutineState>& state);
  void RunInvokes();

  std::vector<std::shared_ptr<RoutineState>> routines_;
  // Snapshots of the routines for the frame's resumptions; kept so a frame allocates nothing.
  ScratchVectors<std::shared_ptr<RoutineState>> snapshots_;
  std::unordered_map<std::uint64_t, Suspension> suspensions_;
  std::uint64_t nextSuspensionId_ = 1;
  std::unordered_set<void*> detached_;  // frame addresses of adopted sequences
  std::vector<PendingInvoke> invokes_;
};

}  // namespace engine

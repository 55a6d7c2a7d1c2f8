#pragma once
// The process-wide list of running operations, stepped once per frame (by the driver) in
// priority order until the frame's time budget is spent. The budget is measured on a
// millisecond stopwatch over the real clock; tests inject another clock.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "core/async/MAsyncOperation.h"
#include "engine/loop/Clock.h"

class AsyncOperationSystem {
 public:
  static constexpr std::int64_t kNoTimeLimit = std::numeric_limits<std::int64_t>::max();

  AsyncOperationSystem() = default;

  // Starts a new stopwatch; until then (and after DestroyAll) the per-frame step steps nothing.
  static void Initialize();
  // The per-frame step: pending operations join (re-sorted by descending priority when one of
  // them has a non-zero priority), each not-done operation gets one update and each done one is
  // finished, in list order, while the frame's budget lasts; finished operations leave the list.
  static void Update();
  // Status Processing and InternalOnStart; the operation joins the list at the next step.
  // An operation already started, or null, is refused with a log entry.
  static void StartOperation(const std::shared_ptr<MAsyncOperation>& operation);
  // Aborts every pending, then every listed operation; the next step finishes them.
  static void ClearOperation();
  // Empties both lists without aborting anything, stops the stopwatch, resets the budget.
  static void DestroyAll();

  static bool IsBusy();
  static std::int64_t MaxTimeSlice();
  static void SetMaxTimeSlice(std::int64_t milliseconds);
  static bool IsInitialized();

  // The clock the stopwatch reads (seconds); null restores the real clock. Takes effect at the
  // next Initialize.
  static void SetClock(std::shared_ptr<const engine::Clock> clock);

  // For inspection: the operations being stepped and those waiting to join.
  static const std::vector<std::shared_ptr<MAsyncOperation>>& Operations();
  static const std::vector<std::shared_ptr<MAsyncOperation>>& PendingOperations();
};

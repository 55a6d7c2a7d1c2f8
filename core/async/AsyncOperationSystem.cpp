#include "core/async/AsyncOperationSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/log/TDebug.h"
#include "core/util/TypeNames.h"

namespace {

using OperationList = std::vector<std::shared_ptr<MAsyncOperation>>;

struct SystemState {
  SystemState() {
    // Room for ordinary use, so that starting operations never grows the lists.
    operations.reserve(1000);
    pending.reserve(1000);
  }
  OperationList operations;  // being stepped, in stepping order
  OperationList pending;     // started since the last step
  // Lists emptied by DestroyAll while a step runs: kept alive until the step ends, since the
  // operation being stepped may be among them.
  OperationList retired;
  std::shared_ptr<const engine::Clock> injectedClock;
  std::shared_ptr<const engine::Clock> watchClock;  // set while the stopwatch runs
  double watchStart = 0;
  // The real clock is read directly: the budget test runs before every operation.
  bool watchIsReal = false;
  std::chrono::steady_clock::time_point realStart;
  std::int64_t frameTime = 0;
  std::int64_t maxTimeSlice = AsyncOperationSystem::kNoTimeLimit;
  bool stepping = false;
};

SystemState& State() {
  static SystemState state;
  return state;
}

// Whole milliseconds since Initialize (the nudge keeps 0.003 s from reading as 2.999 ms).
std::int64_t WatchReading(const SystemState& s) {
  if (s.watchIsReal)
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - s.realStart)
        .count();
  return static_cast<std::int64_t>(std::floor((s.watchClock->Now() - s.watchStart) * 1000.0 + 1e-6));
}

bool Busy(const SystemState& s) {
  if (!s.watchClock) return true;
  // Without a limit the stopwatch need not be read at all; with none left it cannot matter.
  if (s.maxTimeSlice == AsyncOperationSystem::kNoTimeLimit) return false;
  if (s.maxTimeSlice <= 0) return true;
  return WatchReading(s) - s.frameTime >= s.maxTimeSlice;
}

struct SteppingScope {
  explicit SteppingScope(SystemState& s) : state(s) { state.stepping = true; }
  ~SteppingScope() {
    state.stepping = false;
    OperationList gone = std::move(state.retired);  // released here, whatever their destructors do
    state.retired.clear();
  }
  SystemState& state;
};

}  // namespace

void AsyncOperationSystem::Initialize() {
  SystemState& s = State();
  s.watchClock = s.injectedClock ? s.injectedClock : std::make_shared<engine::RealClock>();
  s.watchStart = s.watchClock->Now();
  s.watchIsReal = !s.injectedClock;
  s.realStart = std::chrono::steady_clock::now();
  s.frameTime = 0;
}

bool AsyncOperationSystem::IsInitialized() { return State().watchClock != nullptr; }

void AsyncOperationSystem::Update() {
  SystemState& s = State();
  if (!s.watchClock) return;
  if (s.stepping) {
    TDebug::LogWarning("AsyncOperationSystem.Update called from inside its own step; ignored");
    return;
  }
  SteppingScope scope(s);
  s.frameTime = WatchReading(s);

  if (!s.pending.empty()) {
    bool prioritised =
        std::any_of(s.pending.begin(), s.pending.end(), [](const auto& op) { return op->Priority() != 0; });
    s.operations.insert(s.operations.end(), s.pending.begin(), s.pending.end());
    s.pending.clear();
    // Stable, so that equal priorities keep the order they were started in.
    if (prioritised)
      std::stable_sort(s.operations.begin(), s.operations.end(),
                       [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
  }

  // By index: callbacks may start operations (they wait in the pending list) or abort them
  // (only their status changes), so the list neither grows nor moves while it is walked.
  for (std::size_t i = 0; i < s.operations.size(); ++i) {
    if (Busy(s)) break;
    MAsyncOperation* op = s.operations[i].get();
    if (op->IsFinish()) continue;
    if (!op->IsDone()) op->RunUpdateStep();
    if (op->IsDone() && !op->IsFinish()) op->SetFinish();
  }

  std::erase_if(s.operations, [](const auto& op) { return op->IsFinish(); });
}

void AsyncOperationSystem::StartOperation(const std::shared_ptr<MAsyncOperation>& operation) {
  std::shared_ptr<MAsyncOperation> op = operation;  // the argument may name a list element
  if (!op) {
    TDebug::LogError("AsyncOperationSystem.StartOperation: the operation is null");
    return;
  }
  if (op->Status() != EAsyncOperationStatus::None || op->IsFinish()) {
    const MAsyncOperation& started = *op;  // dereferenced outside typeid, which would evaluate it
    TDebug::LogWarning("Async operation " + core_detail::ShortTypeName(typeid(started)) +
                       " has already been started; ignored");
    return;
  }
  State().pending.push_back(op);
  op->SetStart();
}

void AsyncOperationSystem::ClearOperation() {
  SystemState& s = State();
  // Snapshots: an abort hook may start or clear operations.
  OperationList pending = s.pending;
  OperationList operations = s.operations;
  for (auto& op : pending) op->SetAbort();
  for (auto& op : operations) op->SetAbort();
}

void AsyncOperationSystem::DestroyAll() {
  SystemState& s = State();
  if (s.stepping) {
    s.retired.insert(s.retired.end(), s.operations.begin(), s.operations.end());
    s.retired.insert(s.retired.end(), s.pending.begin(), s.pending.end());
  }
  s.operations.clear();
  s.pending.clear();
  s.watchClock.reset();
  s.frameTime = 0;
  s.maxTimeSlice = kNoTimeLimit;
}

bool AsyncOperationSystem::IsBusy() { return Busy(State()); }

std::int64_t AsyncOperationSystem::MaxTimeSlice() { return State().maxTimeSlice; }

void AsyncOperationSystem::SetMaxTimeSlice(std::int64_t milliseconds) { State().maxTimeSlice = milliseconds; }

void AsyncOperationSystem::SetClock(std::shared_ptr<const engine::Clock> clock) {
  State().injectedClock = std::move(clock);
}

const std::vector<std::shared_ptr<MAsyncOperation>>& AsyncOperationSystem::Operations() { return State().operations; }

const std::vector<std::shared_ptr<MAsyncOperation>>& AsyncOperationSystem::PendingOperations() {
  return State().pending;
}

// Cost of the asynchronous-operation system's per-frame step: the overhead per live operation
// with trivial steps, and how much of a 2 ms time slice goes to bookkeeping (list walk, budget
// checks on the real clock, dispatch) rather than to the operations' own steps.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "core/async/AsyncOperationSystem.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Work of a controllable size that the optimiser cannot remove.
std::uint64_t Spin(int rounds) {
  std::uint64_t x = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < rounds; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
  }
  benchmark::DoNotOptimize(x);
  return x;
}

// Never done: every frame steps it again.
class BusyOperation final : public MAsyncOperation {
 public:
  explicit BusyOperation(int rounds) : rounds_(rounds) {}
  std::uint64_t steps = 0;

 protected:
  void InternalOnStart() override {}
  void InternalOnUpdate() override {
    ++steps;
    if (rounds_ > 0) Spin(rounds_);
  }

 private:
  int rounds_;
};

struct LiveOperations {
  explicit LiveOperations(int count, int rounds) {
    AsyncOperationSystem::DestroyAll();
    AsyncOperationSystem::SetClock(nullptr);
    AsyncOperationSystem::Initialize();
    ops.reserve(count);
    for (int i = 0; i < count; ++i) {
      auto op = std::make_shared<BusyOperation>(rounds);
      AsyncOperationSystem::StartOperation(op);
      ops.push_back(op);
    }
    AsyncOperationSystem::Update();  // they join the list outside the measurement
  }
  ~LiveOperations() { AsyncOperationSystem::DestroyAll(); }
  std::uint64_t TotalSteps() const {
    std::uint64_t n = 0;
    for (auto& op : ops) n += op->steps;
    return n;
  }
  std::vector<std::shared_ptr<BusyOperation>> ops;
};

// range(0): live operations; range(1): 1 with a finite budget (the clock is read before every
// operation), 0 with the default unlimited one (it is not read at all).
void BM_FrameStepTrivialOperations(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  LiveOperations live(count, 0);
  if (state.range(1)) AsyncOperationSystem::SetMaxTimeSlice(1'000'000);
  for (auto _ : state) AsyncOperationSystem::Update();
  state.counters["ns_per_operation"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStepTrivialOperations)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

// The system's own cost per operation under a finite budget: a frame over trivial steps.
double OverheadNsPerOperation() {
  constexpr int kOps = 10000, kFrames = 50;
  LiveOperations live(kOps, 0);
  AsyncOperationSystem::SetMaxTimeSlice(1'000'000);
  auto t0 = SteadyClock::now();
  for (int i = 0; i < kFrames; ++i) AsyncOperationSystem::Update();
  return std::chrono::duration<double, std::nano>(SteadyClock::now() - t0).count() / (kOps * kFrames);
}

// range(0): rounds of work per step (0: trivial). With a 2 ms slice over 10,000 operations,
// the share of each frame's step that goes to the system's own per-operation cost.
void BM_TimeSliceBookkeepingShare(benchmark::State& state) {
  const int rounds = static_cast<int>(state.range(0));
  const double overheadNs = OverheadNsPerOperation();
  LiveOperations live(10000, rounds);
  AsyncOperationSystem::SetMaxTimeSlice(2);
  double frameNs = 0;
  std::uint64_t before = live.TotalSteps();
  for (auto _ : state) {
    auto t0 = SteadyClock::now();
    AsyncOperationSystem::Update();
    frameNs += std::chrono::duration<double, std::nano>(SteadyClock::now() - t0).count();
  }
  double steps = static_cast<double>(live.TotalSteps() - before);
  double frames = static_cast<double>(state.iterations());
  state.counters["steps_per_frame"] = steps / frames;
  state.counters["frame_ms"] = frameNs / frames / 1e6;
  state.counters["overhead_ns_per_step"] = overheadNs;
  state.counters["step_ns"] = frameNs / steps;
  state.counters["bookkeeping_pct"] = 100.0 * steps * overheadNs / frameNs;
}
BENCHMARK(BM_TimeSliceBookkeepingShare)->Arg(0)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

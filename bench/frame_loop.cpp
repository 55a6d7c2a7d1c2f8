// Frame-loop cost with many live components: time per frame, reported per component. The
// components mix, in equal shares, types that override no per-frame callback, one, and three,
// as a scene's scripts do. A second case gives every component the same type, which shows what
// the mix itself costs: calls whose target changes from one component to the next.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "bench/support/ManualPlayer.h"
#include "engine/loop/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace {

// Holds state and reacts to events, but has nothing to do each frame.
class Passive : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "Passive"; }
  void OnEnable() override { ++events; }
  long events = 0;
};

class Ticker : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "Ticker"; }
  void Update() override { ++ticks; }
  long ticks = 0;
};

class Busy : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "Busy"; }
  void Update() override { ++ticks; }
  void LateUpdate() override { ++ticks; }
  void OnGUI() override { ++ticks; }
  long ticks = 0;
};

// Builds `count` components, ten per object as scripts usually share objects, the type of each
// chosen by its creation index; then times frames.
void RunFrames(benchmark::State& state, const std::function<void(engine::GameObject*, int)>& add) {
  engine::Player player(bench_support::ManualClockSettings());
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count / 10; ++i) {
    auto* object = engine::GameObject::Create("Object");
    for (int j = 0; j < 10; ++j) add(object, i * 10 + j);
  }
  player.Step();  // runs the first-frame callbacks outside the measurement
  for (auto _ : state) player.Step();
  state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameWithComponents(benchmark::State& state) {
  RunFrames(state, [](engine::GameObject* object, int index) {
    switch (index % 3) {
      case 0:
        object->AddComponent<Passive>();
        break;
      case 1:
        object->AddComponent<Ticker>();
        break;
      default:
        object->AddComponent<Busy>();
        break;
    }
  });
}
BENCHMARK(BM_FrameWithComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Breakdown: one call per component, always to the same function.
void BM_FrameWithOneType(benchmark::State& state) {
  RunFrames(state, [](engine::GameObject* object, int) { object->AddComponent<Ticker>(); });
}
BENCHMARK(BM_FrameWithOneType)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Tearing a scene down: the player's end destroys `count` root objects, each with one script
// component and one child. Per object, so a cost that grows with the scene shows as a slope.
void BM_TeardownObjects(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto player = std::make_unique<engine::Player>(bench_support::ManualClockSettings());
    for (int i = 0; i < count; ++i) {
      auto* object = engine::GameObject::Create("Root");
      object->AddComponent<Ticker>();
      engine::GameObject::Create("Child")->transform()->SetParent(object->transform(), false);
    }
    player->Step();
    state.ResumeTiming();
    player.reset();
  }
  state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TeardownObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

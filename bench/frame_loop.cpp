// Frame-loop cost with many live components: time per frame, reported per component. The
// components mix, in equal shares, types that override no per-frame callback, one, and three,
// as a scene's scripts do.
#include <benchmark/benchmark.h>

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

void BM_FrameWithComponents(benchmark::State& state) {
  engine::PlayerSettings settings;
  settings.manualClock = true;
  engine::Player player(settings);
  const auto count = static_cast<int>(state.range(0));
  // Ten components per object, as scripts usually share objects.
  for (int i = 0; i < count / 10; ++i) {
    auto* object = engine::GameObject::Create("Object");
    for (int j = 0; j < 10; ++j) {
      switch ((i * 10 + j) % 3) {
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
    }
  }
  player.Step();  // runs the first-frame callbacks outside the measurement
  for (auto _ : state) player.Step();
  state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

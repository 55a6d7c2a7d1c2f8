// Frame-loop cost with many live components: time per frame, reported per component.
#include <benchmark/benchmark.h>

#include "engine/loop/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace {

class Ticker : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "Ticker"; }
  void Update() override { ++ticks; }
  void LateUpdate() override { ++ticks; }
  long ticks = 0;
};

void BM_FrameWithComponents(benchmark::State& state) {
  engine::PlayerSettings settings;
  settings.manualClock = true;
  engine::Player player(settings);
  const auto count = static_cast<int>(state.range(0));
  // Ten components per object, as scripts usually share objects.
  for (int i = 0; i < count / 10; ++i) {
    auto* object = engine::GameObject::Create("Ticker");
    for (int j = 0; j < 10; ++j) object->AddComponent<Ticker>();
  }
  player.Step();  // runs the first-frame callbacks outside the measurement
  for (auto _ : state) player.Step();
  state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

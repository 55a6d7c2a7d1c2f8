// Buttons and layouts at scale. Figures: MGridLayoutGroup.Rebuild of 1,000 children; one step of
// 1,000 running tweens (time per tween, heap allocations per step); a frame with 1,000 idle
// trigger buttons; press-to-click dispatch over a canvas of 1,000 raycast targets.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/ManualPlayer.h"
#include "engine/loop/MonotonicClock.h"
#include "engine/loop/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/events/SyntheticInput.h"
#include "ui/buttons/TriggerButton.h"
#include "ui/layout/MGridLayoutGroup.h"

namespace {

using engine::GameObject;
using engine::Vector2;

engine::PlayerSettings Settings() { return bench_support::ManualClockSettings(400, 400); }

GameObject* Rect(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
  auto* go = GameObject::CreateWithRect(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  go->rectTransform()->SetAnchoredPosition(pos);
  go->rectTransform()->SetSizeDelta(size);
  return go;
}

void BM_GridRebuild1000(benchmark::State& state) {
  engine::Player player(Settings());
  auto* go = Rect("Grid", nullptr, {}, {1000, 1000});
  for (int i = 0; i < 1000; ++i) Rect("Cell", go, {}, {10, 10});
  auto* grid = go->AddComponent<MGridLayoutGroup>();
  grid->SetFixedCount(25);
  grid->SetCellSize({40, 40});
  grid->IsContentSizeFitV = true;
  for (auto _ : state) {
    grid->Rebuild();
    benchmark::DoNotOptimize(grid->wrapSize());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_GridRebuild1000);

void BM_Tweens1000Step(benchmark::State& state) {
  engine::Player player(Settings());
  std::vector<GameObject*> movers;
  for (int i = 0; i < 1000; ++i) movers.push_back(GameObject::Create("Mover"));
  auto& tweens = player.Service<engine::TweenSystem>();
  auto restart = [&] {
    for (GameObject* m : movers) tweens.MoveLocal(m->transform(), {100, 50, 0}, 1e9f, {engine::Ease::OutCubic, true});
  };
  restart();
  long allocations = 0, steps = 0;
  for (auto _ : state) {
    const long before = bench_support::allocations.load(std::memory_order_relaxed);
    tweens.Step(1.0 / 60.0);
    allocations += bench_support::allocations.load(std::memory_order_relaxed) - before;
    ++steps;
  }
  state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
  benchmark::DoNotOptimize(tweens.playingCount());
}
BENCHMARK(BM_Tweens1000Step);

GameObject* MakeCanvas() {
  auto* canvas = GameObject::CreateWithRect("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::GraphicRaycaster>();
  return canvas;
}

// An empty behaviour: what the frame loop's dispatch costs for any component that runs per frame.
class EmptyBehaviour : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "EmptyBehaviour"; }
  void Update() override {}
};

void BM_IdleTriggerButtonsFrame(benchmark::State& state) {
  engine::Player player(Settings());
  const int kind = static_cast<int>(state.range(0));
  auto* canvas = MakeCanvas();
  for (int i = 0; i < 1000; ++i) {
    auto* go =
        Rect("B", canvas, {static_cast<float>(i % 40) * 10 - 200, static_cast<float>(i / 40) * 10 - 200}, {8, 8});
    if (kind == 1) go->AddComponent<TriggerButton>();
    if (kind == 2) go->AddComponent<EmptyBehaviour>();
  }
  player.RunFrames(2);
  for (auto _ : state) player.Step();
  state.SetLabel(kind == 1 ? "1,000 idle trigger buttons" : kind == 2 ? "1,000 empty behaviours" : "no components");
}
BENCHMARK(BM_IdleTriggerButtonsFrame)->Arg(1)->Arg(2)->Arg(0);

void BM_PressToClickOver1000Targets(benchmark::State& state) {
  engine::Player player(Settings());
  auto* canvas = MakeCanvas();
  auto* es = GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  TriggerButton* last = nullptr;
  for (int i = 0; i < 1000; ++i) {
    auto* go =
        Rect("B", canvas, {static_cast<float>(i % 40) * 10 - 200, static_cast<float>(i / 40) * 10 - 200}, {8, 8});
    go->AddComponent<engine::Image>();
    last = go->AddComponent<TriggerButton>();
  }
  long clicks = 0;
  last->OnOnceClick().AddListener([&] { ++clicks; });
  std::int64_t ms = 0;
  player.Service<engine::MonotonicClock>().SetSource([&] { return ms; });
  player.RunFrames(2);
  engine::SyntheticInput pointer(*es);
  // The last button sits at (190, 40) from the centre: screen (390, 240), drawn over the rest.
  for (auto _ : state) {
    ms += 1000;  // apart enough that every press is a first press
    pointer.Click({390, 240});
  }
  if (clicks != state.iterations()) state.SkipWithError("a press did not click");
}
BENCHMARK(BM_PressToClickOver1000Targets);

}  // namespace

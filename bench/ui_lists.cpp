// Recycling lists per frame: drags, flings across the whole list and scrollbar sweeps over
// 1,000 to 100,000 items (uniform and varied sizes), and the paged list over 1,000,000. Counters
// per frame: bindings, size-delegate calls and heap allocations (this binary counts every
// operator new), and the live item views against what is in view.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/ManualPlayer.h"
#include "core/view/UIViewBase.h"
#include "engine/loop/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/lists/SuperScrollRect.h"
#include "ui/lists/SuperScrollRectEx.h"
#include "ui/lists/SuperScrollView.h"

namespace {

using namespace engine;

constexpr float kViewHeight = 600;

template <class List>
struct ListScene {
  ListScene(int count, bool varied, int poolSize = 4) : count_(count) {
    player = std::make_unique<Player>(bench_support::ManualClockSettings(400, 800));
    auto* canvas = GameObject::CreateWithRect("Canvas");
    canvas->AddComponent<Canvas>();
    auto* go = GameObject::CreateWithRect("List");
    go->transform()->SetParent(canvas->transform(), false);
    go->rectTransform()->SetSizeDelta({300, kViewHeight});
    auto* content = GameObject::CreateWithRect("Content");
    content->transform()->SetParent(go->transform(), false);
    auto* tmpl = GameObject::CreateWithRect("Item");
    tmpl->AddComponent<UIViewBase>();
    tmpl->SetActive(false);
    view = go->AddComponent<SuperScrollView>();
    view->content = content->rectTransform();
    view->itemTemplate = tmpl->rectTransform();
    view->defaultItemSize = {300, 60};
    view->poolSize = poolSize;
    view->movementType = ScrollRect::MovementType::Clamped;
    list = std::make_unique<List>(view);
    list->SetItemCountFunc([this] { return count_; });
    list->SetUpdateFunc(typename List::UpdateFunc([this](int, std::shared_ptr<SuperScrollItem>) { ++binds; }));
    if (varied)
      list->SetItemSizeFunc([this](int i) {
        ++sizeCalls;
        return Vector2{300, 30.0f + (i * 37) % 90};
      });
    list->UpdateData(true);
    player->RunFrames(2);
  }
  float y() const { return view->content->anchoredPosition().y; }
  int liveViews() const {
    return view->content->transform()->childCount() + static_cast<int>(list->itemPool->idleCount());
  }
  int inView() const { return static_cast<int>(list->shownSlots().size()); }

  int count_;
  std::unique_ptr<Player> player;
  SuperScrollView* view;
  std::unique_ptr<List> list;
  long binds = 0, sizeCalls = 0;
};

using Plain = SuperScrollRect<SuperScrollItem>;
using Paged = SuperScrollRectEx<SuperScrollItem>;

// Per-frame counters over the measured frames.
template <class Scene>
struct FrameCounters {
  explicit FrameCounters(Scene& s)
      : scene(s), binds0(s.binds), size0(s.sizeCalls), alloc0(bench_support::allocations.load()) {}
  void Frame() {
    ++frames;
    maxLiveOverInView = std::max(maxLiveOverInView, scene.liveViews() - scene.inView());
  }
  void Report(benchmark::State& state) {
    const double f = frames ? static_cast<double>(frames) : 1.0;
    state.counters["binds/frame"] = (scene.binds - binds0) / f;
    state.counters["sizeCalls/frame"] = (scene.sizeCalls - size0) / f;
    state.counters["allocs/frame"] = static_cast<double>(bench_support::allocations.load() - alloc0) / f;
    state.counters["maxLive-inView"] = maxLiveOverInView;
    state.counters["listAllocs/frame"] = static_cast<double>(listAllocs) / f;
  }
  // Runs list work that happens at once (a content move, a normalised-position change) and
  // counts what it allocates, apart from the rest of the frame.
  template <class F>
  void ListWork(F&& f) {
    const std::size_t before = bench_support::allocations.load();
    f();
    listAllocs += bench_support::allocations.load() - before;
  }
  std::size_t listAllocs = 0;
  Scene& scene;
  long binds0, size0;
  std::size_t alloc0;
  long frames = 0;
  int maxLiveOverInView = 0;
};

// A drag: the content moves 7 units a frame through the drag path, back and forth.
template <class List>
void DragBench(benchmark::State& state) {
  ListScene<List> scene(static_cast<int>(state.range(0)), state.range(1) != 0);
  const float span = scene.view->content->rect().height - kViewHeight;
  float step = 7;
  for (int i = 0; i < 200; ++i) {  // warm-up: the pool and every buffer reach their size
    scene.view->DoSetContentAnchoredPosition({0, scene.y() + step});
    scene.player->RunFrames(1);
  }
  FrameCounters counters(scene);
  for (auto _ : state) {
    if (scene.y() + step > std::min(span, 5000.0f) || scene.y() + step < 0) step = -step;
    counters.ListWork([&] { scene.view->DoSetContentAnchoredPosition({0, scene.y() + step}); });
    scene.player->RunFrames(1);
    counters.Frame();
  }
  counters.Report(state);
}

// A fling across the whole list: velocity set high each frame, reversed at either end.
void BM_FlingAcrossList(benchmark::State& state) {
  ListScene<Plain> scene(static_cast<int>(state.range(0)), state.range(1) != 0);
  const float span = scene.view->content->rect().height - kViewHeight;
  float speed = span * 2;  // the whole list in half a second
  FrameCounters counters(scene);
  for (auto _ : state) {
    if ((speed > 0 && scene.y() >= span - 1) || (speed < 0 && scene.y() <= 1)) speed = -speed;
    scene.view->SetVelocity({0, speed});
    scene.player->RunFrames(1);
    counters.Frame();
  }
  counters.Report(state);
}

// A scrollbar drag: the normalised position sweeps the list, a full pass each frame.
void BM_ScrollbarDrag(benchmark::State& state) {
  ListScene<Plain> scene(static_cast<int>(state.range(0)), state.range(1) != 0);
  float value = 1, step = -0.013f;
  FrameCounters counters(scene);
  for (auto _ : state) {
    if (value + step < 0 || value + step > 1) step = -step;
    value += step;
    counters.ListWork([&] { scene.view->SetVerticalNormalizedPosition(value); });
    scene.player->RunFrames(1);
    counters.Frame();
  }
  counters.Report(state);
}

// A frame with nothing moving: the engine's own per-frame cost and allocations, for reference.
void BM_IdleFrame(benchmark::State& state) {
  ListScene<Plain> scene(static_cast<int>(state.range(0)), false);
  FrameCounters counters(scene);
  for (auto _ : state) {
    scene.player->RunFrames(1);
    counters.Frame();
  }
  counters.Report(state);
}

// A full update: every rectangle measured again, the size delegate once per index.
void BM_FullUpdate(benchmark::State& state) {
  ListScene<Plain> scene(static_cast<int>(state.range(0)), true);
  long updates = 0;
  const long size0 = scene.sizeCalls;
  for (auto _ : state) {
    scene.list->UpdateData(true);
    ++updates;
  }
  state.counters["sizeCalls/index"] =
      static_cast<double>(scene.sizeCalls - size0) / (static_cast<double>(updates) * state.range(0));
}

// The paged list over 1,000,000 items: drags through many window moves; slots stay at pageSize.
void BM_PagedDrag(benchmark::State& state) {
  ListScene<Paged> scene(1'000'000, state.range(0) != 0);
  long moves = 0;
  int lastOffset = scene.list->startOffset;
  for (int i = 0; i < 200; ++i) {
    scene.view->DoSetContentAnchoredPosition({0, scene.y() + 11});
    scene.player->RunFrames(1);
  }
  FrameCounters counters(scene);
  for (auto _ : state) {
    counters.ListWork([&] { scene.view->DoSetContentAnchoredPosition({0, scene.y() + 11}); });
    scene.player->RunFrames(1);
    counters.Frame();
    if (scene.list->startOffset != lastOffset) {
      ++moves;
      lastOffset = scene.list->startOffset;
    }
  }
  counters.Report(state);
  state.counters["slots"] = static_cast<double>(scene.list->managedItems.size());
  state.counters["windowMoves"] = static_cast<double>(moves);
  state.counters["startOffset"] = scene.list->startOffset;
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int varied : {0, 1})
    for (int n : {1'000, 10'000, 100'000}) b->Args({n, varied});
}

BENCHMARK(DragBench<Plain>)->Name("BM_Drag")->Apply(Sizes);
BENCHMARK(BM_FlingAcrossList)->Apply(Sizes);
BENCHMARK(BM_ScrollbarDrag)->Apply(Sizes);
BENCHMARK(BM_IdleFrame)->Arg(100'000);
BENCHMARK(BM_FullUpdate)->Arg(1'000)->Arg(100'000);
BENCHMARK(BM_PagedDrag)->Arg(0)->Arg(1);

}  // namespace

// The fixed-cell grid list over many items (viewCount 6, rowNum 4): a scripted scroll of whole
// frames, steps within one line, line changes, and set-up with a full update at growing data
// counts. Counters: bindings per step, heap allocations (this binary counts every operator new),
// cells made against the most shown at once. A run whose counts break the list's promises ends
// with an error: a step within a line binds nothing, a line change binds only the entering cells,
// and no more cells are made than are shown at once.
#include <algorithm>
#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/ManualPlayer.h"
#include "core/view/UIViewBase.h"
#include "engine/loop/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/lists/VirtualScrollRect.h"
#include "ui/lists/VirtualScrollRectItem.h"
#include "ui/lists/VirtualScrollRectView.h"

namespace {

using namespace engine;

constexpr int kRowNum = 4;
constexpr int kViewCount = 6;
constexpr float kPitch = 100;

struct BenchCell : VirtualScrollRectItem {
  void Init(UIViewBase* view) override { View = view; }
};

// Opens the refresh, the scroll view's listener, so that a step can be timed on its own.
struct BenchGrid : VirtualScrollRect<BenchCell> {
  using VirtualScrollRect<BenchCell>::VirtualScrollRect;
  using VirtualScrollRect<BenchCell>::Refresh;
};

struct GridScene {
  explicit GridScene(int count) : count_(count) {
    player = std::make_unique<Player>(bench_support::ManualClockSettings(400, 800));
    auto* canvas = GameObject::CreateWithRect("Canvas");
    canvas->AddComponent<Canvas>();
    auto* go = GameObject::CreateWithRect("Grid");
    go->transform()->SetParent(canvas->transform(), false);
    go->rectTransform()->SetSizeDelta({400, 600});
    auto* contentGo = GameObject::CreateWithRect("Content");
    contentGo->transform()->SetParent(go->transform(), false);
    content = contentGo->rectTransform();
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    scroll = go->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    auto* view = go->AddComponent<VirtualScrollRectView>();
    view->rowNum = kRowNum;
    view->viewCount = kViewCount;
    view->CellSize = {100, kPitch};
    auto* tmpl = GameObject::CreateWithRect("Cell");
    tmpl->AddComponent<UIViewBase>();
    tmpl->SetActive(false);
    grid = std::make_unique<BenchGrid>(view, tmpl);
    grid->Init(BenchGrid::FreshScroll([this](std::shared_ptr<BenchCell>, int) { ++binds; }), [this] { return count_; });
    grid->UpdateData(false);
    NoteShown();
    player->RunFrames(2);
  }
  float y() const { return content->anchoredPosition().y; }
  void NoteShown() { maxShown = std::max(maxShown, static_cast<int>(grid->_itemList.size())); }
  // Cells made beyond the most shown at once: 0 when the list keeps its promise.
  bool MadeTooMany() const { return grid->createdCount() > maxShown; }

  int count_;
  std::unique_ptr<Player> player;
  RectTransform* content;
  ScrollRect* scroll;
  std::unique_ptr<BenchGrid> grid;
  long binds = 0;
  int maxShown = 0;
};

// Lines kept away from both ends of the data, where every line change brings kRowNum new cells.
float MiddleTop(const GridScene& s) { return (static_cast<float>(s.count_ / kRowNum) - kViewCount - 2) * kPitch; }

void Report(benchmark::State& state, GridScene& scene, long steps, long binds0, long allocs0) {
  const double n = steps ? static_cast<double>(steps) : 1.0;
  state.counters["binds/step"] = static_cast<double>(scene.binds - binds0) / n;
  state.counters["allocs/step"] = static_cast<double>(bench_support::allocations.load() - allocs0) / n;
  state.counters["cellsMade"] = scene.grid->createdCount();
  state.counters["maxShown"] = scene.maxShown;
  if (scene.MadeTooMany()) state.SkipWithError("more cells made than ever shown at once");
}

// Steps within one line: the refresh divides, compares and returns.
void BM_StepWithinLine(benchmark::State& state) {
  GridScene scene(static_cast<int>(state.range(0)));
  const float lineTop = std::floor(MiddleTop(scene) / 2 / kPitch) * kPitch;
  scene.content->SetAnchoredPosition({0, lineTop + 1});
  scene.grid->Refresh();
  scene.NoteShown();
  const long binds0 = scene.binds, allocs0 = bench_support::allocations.load();
  long steps = 0;
  float offset = 1;
  for (auto _ : state) {
    offset = offset >= kPitch - 2 ? 1 : offset + 1;
    scene.content->SetAnchoredPosition({0, lineTop + offset});
    scene.grid->Refresh();
    ++steps;
  }
  Report(state, scene, steps, binds0, allocs0);
  if (scene.binds != binds0) state.SkipWithError("a step within a line bound cells");
}

// One line forward or back per step, reversing at the middle range's ends: each step hides one
// line and binds the kRowNum cells that enter.
void BM_LineChange(benchmark::State& state) {
  GridScene scene(static_cast<int>(state.range(0)));
  const float top = MiddleTop(scene);
  float y = kPitch, step = kPitch;
  scene.content->SetAnchoredPosition({0, y});
  scene.grid->Refresh();
  const long binds0 = scene.binds, allocs0 = bench_support::allocations.load();
  long steps = 0;
  bool exact = true;
  for (auto _ : state) {
    if (y + step > top || y + step < kPitch) step = -step;
    y += step;
    const long before = scene.binds;
    scene.content->SetAnchoredPosition({0, y});
    scene.grid->Refresh();
    exact &= scene.binds - before == kRowNum;
    scene.NoteShown();
    ++steps;
  }
  Report(state, scene, steps, binds0, allocs0);
  if (!exact) state.SkipWithError("a line change bound other cells than the entering ones");
}

// Whole frames of a scripted scroll: the content moves 37 units a frame (a line change every
// third frame or so) through the scroll view, whose value-changed event runs the refresh.
void BM_ScriptedScroll(benchmark::State& state) {
  GridScene scene(static_cast<int>(state.range(0)));
  const float top = MiddleTop(scene);
  float step = 37;
  const long binds0 = scene.binds, allocs0 = bench_support::allocations.load();
  long frames = 0;
  for (auto _ : state) {
    if (scene.y() + step > top || scene.y() + step < 0) step = -step;
    scene.content->SetAnchoredPosition({0, scene.y() + step});
    scene.player->RunFrames(1);
    scene.NoteShown();
    ++frames;
  }
  Report(state, scene, frames, binds0, allocs0);
}

// Frames with nothing moving: the engine's own per-frame cost and allocations, for reference.
void BM_IdleFrame(benchmark::State& state) {
  GridScene scene(static_cast<int>(state.range(0)));
  const long binds0 = scene.binds, allocs0 = bench_support::allocations.load();
  long frames = 0;
  for (auto _ : state) {
    scene.player->RunFrames(1);
    ++frames;
  }
  Report(state, scene, frames, binds0, allocs0);
}

// Set-up and a full update at growing data counts, then a scroll of 200 lines: the allocations
// stay the same whatever the count, since only shown cells exist.
void BM_SetUpAndScroll(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  long allocs = 0, runs = 0;
  int made = 0;
  for (auto _ : state) {
    const long before = bench_support::allocations.load();
    GridScene scene(count);
    for (int line = 1; line <= 200; ++line) {
      scene.content->SetAnchoredPosition({0, line * kPitch});
      scene.grid->Refresh();
    }
    allocs += bench_support::allocations.load() - before;
    made = scene.grid->createdCount();
    ++runs;
  }
  state.counters["allocs/run"] = static_cast<double>(allocs) / static_cast<double>(runs ? runs : 1);
  state.counters["cellsMade"] = made;
}

BENCHMARK(BM_StepWithinLine)->Arg(1'000)->Arg(100'000)->Arg(1'000'000);
BENCHMARK(BM_LineChange)->Arg(1'000)->Arg(100'000);
BENCHMARK(BM_ScriptedScroll)->Arg(100'000);
BENCHMARK(BM_IdleFrame)->Arg(100'000);
BENCHMARK(BM_SetUpAndScroll)->Arg(1'000)->Arg(100'000)->Arg(1'000'000);

}  // namespace

// UI animation tracks at scale: frames of 1,000 animation components with 4 looping tracks each
// (time per track, heap allocations per frame once the tracks run): anchored position, rotation,
// scale and canvas-group alpha on bare rectangles; and with size and colour tracks on images
// under a canvas, where the toolkit's own work (dimension-change walk, canvas rebuild) shows.
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/ManualPlayer.h"
#include "engine/loop/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/animation/UIAnimationBaseCtrl.h"

namespace {

using engine::GameObject;

engine::PlayerSettings Settings() { return bench_support::ManualClockSettings(); }

// Times one frame per iteration; the heap allocations per frame, counted around the steps only.
double StepFrames(benchmark::State& state, engine::Player& player) {
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long before = bench_support::allocations.load(std::memory_order_relaxed);
    player.Step();
    allocations += bench_support::allocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  return frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

std::shared_ptr<AnimationData> Looping(AnimationType type, float duration, engine::Vector3 start, engine::Vector3 end) {
  auto d = std::make_shared<AnimationData>();
  d->m_AniType = type;
  d->m_Duration = duration;
  d->m_Loop = true;
  d->m_Start = start;
  d->m_End = end;
  d->m_StartColor = {1, 1, 1, 1};
  d->m_EndColor = {0, 0.5f, 1, 0.5f};
  return d;
}

constexpr int kComponents = 1000;
constexpr int kTracks = 4;

void BM_AnimationFrame(benchmark::State& state) {
  engine::Player player(Settings());
  const bool colour = state.range(0) == 1;
  GameObject* parent = nullptr;
  if (colour) {
    parent = GameObject::CreateWithRect("Canvas");
    parent->AddComponent<engine::Canvas>();
  }
  for (int i = 0; i < kComponents; ++i) {
    auto* target = GameObject::CreateWithRect("Target");
    if (parent) target->transform()->SetParent(parent->transform(), false);
    target->rectTransform()->SetSizeDelta({4, 4});
    if (colour) {
      target->AddComponent<engine::Image>();
    } else {
      target->AddComponent<engine::CanvasGroup>();
    }
    auto* ctrl = GameObject::Create("Anim")->AddComponent<UIAnimationBaseCtrl>();
    ctrl->m_AnimationObj = target;
    // Cycles of different lengths, so that some track begins a cycle in most frames.
    const float d = 0.5f + static_cast<float>(i % 7) * 0.1f;
    ctrl->m_AnimationData = {
        Looping(AnimationType::AnchoredPosition, d, {-50, -50, 0}, {50, 50, 0}),
        Looping(AnimationType::LocalRotation, d * 2, {0, 0, 0}, {0, 0, 360}),
        colour ? Looping(AnimationType::WidthAndHeight, d, {4, 4, 0}, {8, 8, 0})
               : Looping(AnimationType::LocalScale, d, {1, 1, 1}, {2, 2, 1}),
        Looping(colour ? AnimationType::Color : AnimationType::Alpha, d, {}, {}),
    };
    ctrl->DoSelfAnimation(static_cast<float>(i % 10) * 0.05f);
  }
  player.RunFrames(120);  // every track has begun cycles and the buffers have grown
  const double allocationsPerFrame = StepFrames(state, player);
  state.counters["ns_per_track"] = benchmark::Counter(static_cast<double>(state.iterations()) * kComponents * kTracks,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = allocationsPerFrame;
  state.SetLabel(colour ? "anchored position, rotation, size, colour on images under a canvas"
                        : "anchored position, rotation, scale, canvas-group alpha");
}
BENCHMARK(BM_AnimationFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The images under a canvas of the second case without animation components: the frame's own
// cost and allocations there.
void BM_FrameWithoutTracks(benchmark::State& state) {
  engine::Player player(Settings());
  auto* canvas = GameObject::CreateWithRect("Canvas");
  canvas->AddComponent<engine::Canvas>();
  for (int i = 0; i < kComponents; ++i) {
    auto* target = GameObject::CreateWithRect("Target");
    target->transform()->SetParent(canvas->transform(), false);
    target->rectTransform()->SetSizeDelta({4, 4});
    target->AddComponent<engine::Image>();
  }
  player.RunFrames(2);
  const double allocationsPerFrame = StepFrames(state, player);
  state.counters["allocs_per_frame"] = allocationsPerFrame;
}
BENCHMARK(BM_FrameWithoutTracks)->Unit(benchmark::kMicrosecond);

}  // namespace

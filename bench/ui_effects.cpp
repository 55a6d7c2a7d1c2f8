// Screen and image effects on a 1080 x 2400 frame: each full-screen pass (eye blink half
// closed, glitch at the default intensity) against a plain frame copy measured in the same run
// (goal: within 3x of the copy), and the after-image trail per frame with ten live ghosts
// against the same scene without it (no copies made, no allocations after warm-up).
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/ManualPlayer.h"
#include "engine/loop/Player.h"
#include "engine/render/EyeBlinkShader.h"
#include "engine/render/GlitchShader.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/effects/ImageGhost.h"

namespace {

using namespace engine;

constexpr int kWidth = 1080, kHeight = 2400;

// A screen-like frame: a gradient with a faint per-pixel noise.
std::unique_ptr<RenderTexture> Frame() {
  auto rt = std::make_unique<RenderTexture>(kWidth, kHeight);
  auto px = rt->colorBuffer32();
  std::uint32_t noise = 12345;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      px[static_cast<std::size_t>(y) * kWidth + x] = {static_cast<std::uint8_t>(x * 255 / kWidth),
                                                      static_cast<std::uint8_t>(y * 255 / kHeight),
                                                      static_cast<std::uint8_t>(128 + (noise >> 29)), 255};
    }
  return rt;
}

void RunPass(benchmark::State& state, const Material* material) {
  auto src = Frame();
  RenderTexture dst(kWidth, kHeight);
  for (auto _ : state) {
    if (material) {
      Graphics::Blit(*src, dst, *material);
    } else {
      Graphics::Blit(*src, dst);
    }
    benchmark::DoNotOptimize(dst.pixels32().data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

void BM_FrameCopy(benchmark::State& state) { RunPass(state, nullptr); }

void BM_EyeBlinkPass(benchmark::State& state) {
  Material material(Shader::Find(EyeBlinkShader::ShaderName));
  material.SetFloat("_pointY", 0.6f);  // half closed: lids, soft edges and open middle
  RunPass(state, &material);
}

void BM_GlitchPass(benchmark::State& state) {
  Material material(Shader::Find(GlitchShader::ShaderName));
  material.SetFloat("_Intensity", 0.5f);
  RunPass(state, &material);
}

// An image moving on an overlay canvas of a small screen, one frame per iteration; with the
// trail, a ghost every other frame that lives twenty frames keeps ten alive.
void RunTrailFrames(benchmark::State& state, bool withGhost) {
  Player player(bench_support::ManualClockSettings(64, 64));
  player.manualClock()->SetFrameStep(0.0625);
  auto* canvas = GameObject::CreateWithRect("Canvas");
  canvas->AddComponent<Canvas>();
  auto* parent = GameObject::CreateWithRect("Parent");
  parent->transform()->SetParent(canvas->transform(), false);
  auto* hero = GameObject::CreateWithRect("Hero");
  hero->transform()->SetParent(parent->transform(), false);
  hero->rectTransform()->SetSizeDelta({8, 8});
  hero->AddComponent<Image>();
  ImageGhost* ghost = nullptr;
  if (withGhost) {
    ghost = hero->AddComponent<ImageGhost>();
    ghost->m_CreateTime = 0.125f;
    ghost->m_DisableTime = 1.25f;
  }
  int frame = 0;
  auto step = [&] {
    ++frame;
    hero->transform()->SetLocalPosition({static_cast<float>(frame % 40 - 20), 0, 0});
    player.RunFrames(1);
  };
  for (int i = 0; i < 100; ++i) step();
  const std::size_t copies = parent->transform()->children().size();
  const long allocationsBefore = bench_support::allocations.load();
  for (auto _ : state) step();
  if (parent->transform()->children().size() != copies) state.SkipWithError("copies made after warm-up");
  state.counters["live_ghosts"] = ghost ? static_cast<double>(ghost->ghosts().size()) : 0.0;
  state.counters["copies"] = static_cast<double>(copies - 1);
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench_support::allocations.load() - allocationsBefore), benchmark::Counter::kAvgIterations);
}

void BM_ImageTrailFrame(benchmark::State& state) { RunTrailFrames(state, true); }
void BM_ImageWithoutTrailFrame(benchmark::State& state) { RunTrailFrames(state, false); }

}  // namespace

BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EyeBlinkPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlitchPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImageTrailFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImageWithoutTrailFrame)->Unit(benchmark::kMicrosecond);

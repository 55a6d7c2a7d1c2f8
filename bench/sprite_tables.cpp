// Sprite table lookups in a 1,000-entry table: time per hit by name (string view) and by
// character, heap allocations per hit (0), and the first lookup's map build.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "ui/graphics/MSpriteAtlas.h"
#include "ui/graphics/NumSpriteAtlas.h"

namespace {

constexpr int kEntries = 1000;

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (int i = 0; i < kEntries; ++i) names.push_back("icon_item_" + std::to_string(i));
  return names;
}

MSpriteAtlas NamedAtlas(const std::vector<std::string>& names) {
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  auto sprite = engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f});
  MSpriteAtlas atlas;
  for (const auto& n : names) atlas.SpriteList.emplace_back(n, sprite);
  return atlas;
}

void ReportAllocations(benchmark::State& state, long before) {
  state.counters["allocs/lookup"] =
      static_cast<double>(bench_support::allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_NamedLookupHit(benchmark::State& state) {
  const auto names = Names();
  MSpriteAtlas atlas = NamedAtlas(names);
  std::vector<std::string_view> keys(names.begin(), names.end());
  std::shared_ptr<engine::Sprite> sprite;
  (void)atlas.TryGetSprite(keys[0], sprite);  // the map is built outside the timing
  std::size_t i = 0;
  const long before = bench_support::allocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(atlas.TryGetSprite(keys[i], sprite, false));
    if (++i == keys.size()) i = 0;
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_NamedLookupHit);

void BM_CharacterLookupHit(benchmark::State& state) {
  auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f});
  NumSpriteAtlas atlas;
  for (int i = 0; i < kEntries; ++i) atlas.SpriteList.emplace_back(static_cast<char16_t>(0x4E00 + i), sprite);
  std::shared_ptr<engine::Sprite> out;
  (void)atlas.TryGetSprite(u'0', out, false);
  int i = 0;
  const long before = bench_support::allocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(atlas.TryGetSprite(static_cast<char16_t>(0x4E00 + i), out, false));
    if (++i == kEntries) i = 0;
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_CharacterLookupHit);

// The first lookup builds the map from the 1,000-entry list.
void BM_FirstLookupBuildsTheMap(benchmark::State& state) {
  const auto names = Names();
  const MSpriteAtlas original = NamedAtlas(names);
  for (auto _ : state) {
    state.PauseTiming();
    auto atlas = std::make_unique<MSpriteAtlas>(original);
    state.ResumeTiming();
    benchmark::DoNotOptimize(atlas->GetSprite(names[0]));
    state.PauseTiming();
    atlas.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstLookupBuildsTheMap)->Unit(benchmark::kMicrosecond);

}  // namespace

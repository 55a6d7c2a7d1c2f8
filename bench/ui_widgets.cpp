// Digit-image numbers: time and heap allocations per `SetNumToSpriteList` call on five slots with
// a lead sprite, for a number that changes every call (damage numbers) and for one that repeats
// (a counter redrawn with its value).
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/ManualPlayer.h"
#include "engine/loop/Player.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/widgets/Part_NumImageShow.h"

namespace {

engine::PlayerSettings Settings() { return bench_support::ManualClockSettings(400, 400); }

// Ten digits and a lead sprite of distinct widths, and five slots on a canvas.
struct Digits {
  Part_NumImageShow::SpriteList sprites;
  Part_NumImageShow::ImageList slots;

  Digits() {
    auto texture = std::make_shared<engine::Texture2D>(256, 16);
    float x = 0;
    for (int i = 0; i < 11; ++i) {
      sprites.push_back(engine::Sprite::Create(texture, {x, 0, 8.0f + static_cast<float>(i), 16}, {0.5f, 0.5f}));
      x += 8.0f + static_cast<float>(i);
    }
    auto* canvas = engine::GameObject::CreateWithRect("Canvas");
    canvas->AddComponent<engine::Canvas>();
    for (int i = 0; i < 5; ++i) {
      auto* go = engine::GameObject::CreateWithRect("Digit");
      go->transform()->SetParent(canvas->transform(), false);
      go->rectTransform()->SetAnchoredPosition({20.0f * static_cast<float>(i), 0});
      slots.push_back(go->AddComponent<engine::Image>());
    }
  }
};

void Report(benchmark::State& state, long before) {
  state.counters["allocs/call"] =
      static_cast<double>(bench_support::allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_SetNumToSpriteListChanging(benchmark::State& state) {
  engine::Player player(Settings());
  Digits d;
  int value = 0;
  const long before = bench_support::allocations.load();
  for (auto _ : state) {
    Part_NumImageShow::SetNumToSpriteList(value, &d.slots, &d.sprites, true);
    value = (value + 7919) % 20000;  // one to five digits, every slot changing
  }
  Report(state, before);
}
BENCHMARK(BM_SetNumToSpriteListChanging);

void BM_SetNumToSpriteListSameValue(benchmark::State& state) {
  engine::Player player(Settings());
  Digits d;
  Part_NumImageShow::SetNumToSpriteList(4321, &d.slots, &d.sprites, true);
  const long before = bench_support::allocations.load();
  for (auto _ : state) Part_NumImageShow::SetNumToSpriteList(4321, &d.slots, &d.sprites, true);
  Report(state, before);
}
BENCHMARK(BM_SetNumToSpriteListSameValue);

}  // namespace

// World renderers in draw order: 1,000 sprite renderers spread over four sorting layers of mixed
// ranks and random orders, sorted (Renderer::Sorted) and drawn through a 1080 x 2400 camera,
// against the same renderers enabled already in draw order (the sort then finds nothing to move).
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/loop/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace engine;

constexpr int kWidth = 1080, kHeight = 2400, kRenderers = 1000;

struct Spec {
  int layer;
  int order;
  Vector2 position;
};

struct World {
  explicit World(bool alreadyInOrder) {
    PlayerSettings settings;
    settings.manualClock = true;
    settings.screenWidth = kWidth;
    settings.screenHeight = kHeight;
    player = std::make_unique<Player>(settings);
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->orthographicSize = kHeight / 2.0f;  // one unit a pixel
    // Ids in one order, ranks in another, so the rank lookup matters.
    const int layers[] = {SortingLayer::Add("Sky", 3), SortingLayer::Add("Ground", 0), SortingLayer::Add("Role", 1),
                          SortingLayer::Add("Fx", 2)};
    auto tex = std::make_shared<Texture2D>(32, 32);
    std::vector<Color32> px(32 * 32, Color32(200, 180, 120, 255));
    tex->SetPixels32(px);
    tex->Apply();
    auto sprite = Sprite::Create(tex, {0, 0, 32, 32}, {0.5f, 0.5f}, 0.5f);  // 64 x 64 pixels
    std::mt19937 rng(7);
    std::vector<Spec> specs;
    for (int i = 0; i < kRenderers; ++i)
      specs.push_back(
          {layers[rng() % 4],
           static_cast<int>(rng() % 20000),
           {static_cast<float>(rng() % kWidth) - kWidth / 2.0f, static_cast<float>(rng() % kHeight) - kHeight / 2.0f}});
    if (alreadyInOrder) {
      std::stable_sort(specs.begin(), specs.end(), [](const Spec& a, const Spec& b) {
        const int ra = SortingLayer::GetLayerValueFromID(a.layer), rb = SortingLayer::GetLayerValueFromID(b.layer);
        return ra != rb ? ra < rb : a.order < b.order;
      });
    }
    for (const Spec& s : specs) {
      auto* sr = GameObject::Create("R")->AddComponent<SpriteRenderer>();
      sr->sprite = sprite;
      sr->sortingLayerID = s.layer;
      sr->sortingOrder = s.order;
      sr->transform()->SetPosition({s.position.x, s.position.y, 0});
    }
    player->RunFrames(2);
  }
  std::unique_ptr<Player> player;
};

// Sorting alone: the draw order of the 1,000 renderers.
void BM_SortRenderers(benchmark::State& state) {
  World world(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(Renderer::Sorted());
  state.SetLabel(state.range(0) ? "already in order" : "mixed");
}
BENCHMARK(BM_SortRenderers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole frame: the sort and the camera drawing every renderer.
void BM_DrawRenderers(benchmark::State& state) {
  World world(state.range(0) != 0);
  for (auto _ : state) world.player->RunFrames(1);
  state.SetLabel(state.range(0) ? "already in order" : "mixed");
}
BENCHMARK(BM_DrawRenderers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

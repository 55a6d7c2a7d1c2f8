// Mesh rebuild cost of the custom mesh graphics, per rebuild and per vertex: the HP bar with
// every layer and six digits, the hollow mask, the fill-change image, a curve at smoothness 14
// and the outline of a 200-glyph text; the hollow mask's per-frame check when nothing moved;
// and a frame of 200 HP bars where one changes.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/ManualPlayer.h"
#include "engine/loop/Player.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Text.h"
#include "ui/graphics/ConnectLine.h"
#include "ui/graphics/FillChangeImage.h"
#include "ui/graphics/HPBarGraphic.h"
#include "ui/graphics/NumSpriteAtlas.h"
#include "ui/graphics/OutlineEight.h"
#include "ui/graphics/RectTransformHollowMask.h"

namespace {

using namespace engine;

struct Scene {
  Scene() {
    player = std::make_unique<Player>(bench_support::ManualClockSettings());
    canvas = GameObject::CreateWithRect("Canvas");
    canvas->AddComponent<Canvas>();
    texture = std::make_shared<Texture2D>(128, 64);
    atlas = std::make_shared<NumSpriteAtlas>();
    for (int d = 0; d < 10; ++d)
      atlas->SpriteList.emplace_back(static_cast<char16_t>(u'0' + d),
                                     Sprite::Create(texture, {12.0f * d, 20, 12, 20}, {0.5f, 0.5f}));
    sliced = Sprite::Create(texture, {0, 0, 16, 16}, {0.5f, 0.5f}, 100, {4, 4, 4, 4});
  }
  GameObject* Box(Vector2 pos, Vector2 size) {
    auto* go = GameObject::CreateWithRect("Item");
    go->transform()->SetParent(canvas->transform(), false);
    auto* rt = go->rectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return go;
  }
  HPBarGraphic* Bar(Vector2 pos) {
    auto* hp = Box(pos, {300, 30})->AddComponent<HPBarGraphic>();
    hp->backgroundSprite = sliced;
    hp->barSprite = sliced;
    hp->shieldSprite = sliced;
    hp->numSpriteAtlas = atlas;
    hp->SetFillAmount(0.6f);
    hp->SetShieldPct(0.3f);
    hp->SetText("123456");
    return hp;
  }
  int Rebuilds() { return CanvasUpdateRegistry::Get(*player).lastMeshRebuilds(); }

  std::unique_ptr<Player> player;
  GameObject* canvas;
  std::shared_ptr<Texture2D> texture;
  std::shared_ptr<NumSpriteAtlas> atlas;
  std::shared_ptr<Sprite> sliced;
};

// Times UpdateGeometry; reports the vertices built and the time per vertex.
void MeasureRebuild(benchmark::State& state, Graphic& g) {
  for (auto _ : state) {
    g.UpdateGeometry();
    benchmark::DoNotOptimize(g.meshVertices().data());
  }
  const auto verts = static_cast<double>(g.meshVertices().size());
  state.counters["vertices"] = verts;
  state.counters["per_vertex"] =
      benchmark::Counter(verts, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_HPBarRebuild(benchmark::State& state) {
  Scene scene;
  HPBarGraphic* bar = scene.Bar({100, 100});
  scene.player->RunFrames(1);
  MeasureRebuild(state, *bar);
}
BENCHMARK(BM_HPBarRebuild);

void BM_HollowMaskRebuild(benchmark::State& state) {
  Scene scene;
  auto* mask = scene.Box({400, 800}, {200, 80})->AddComponent<RectTransformHollowMask>();
  scene.player->RunFrames(1);
  MeasureRebuild(state, *mask);
}
BENCHMARK(BM_HollowMaskRebuild);

void BM_FillChangeImageRebuild(benchmark::State& state) {
  Scene scene;
  auto* image = scene.Box({400, 800}, {200, 80})->AddComponent<FillChangeImage>();
  image->SetSprite(scene.sliced);
  image->m_FillCenter = true;
  scene.player->RunFrames(1);
  MeasureRebuild(state, *image);
}
BENCHMARK(BM_FillChangeImageRebuild);

void BM_CurveRebuild(benchmark::State& state) {
  Scene scene;
  auto* line = scene.Box({540, 1200}, {600, 600})->AddComponent<ConnectLine>();
  line->Draw({-250, 250, 0}, {250, -250, 0});
  scene.player->RunFrames(1);
  MeasureRebuild(state, *line);
}
BENCHMARK(BM_CurveRebuild);

// A 200-glyph text rebuilt without and with the outline (range 1), so the difference is the
// effect's own cost.
void BM_OutlinedTextRebuild(benchmark::State& state) {
  Scene scene;
  auto* text = scene.Box({540, 1200}, {1000, 600})->AddComponent<Text>();
  text->SetFontSize(30);
  std::string s;
  for (int i = 0; i < 200; ++i) s += static_cast<char>('A' + i % 26);
  text->SetText(s);
  if (state.range(0)) text->gameObject()->AddComponent<OutlineEight>()->AddShadow = true;
  scene.player->RunFrames(1);
  MeasureRebuild(state, *text);
  state.SetLabel(state.range(0) ? "outline and shadow" : "text alone");
}
BENCHMARK(BM_OutlinedTextRebuild)->Arg(0)->Arg(1);

// The per-frame layout comparison of a mask whose layout has not changed.
void BM_HollowMaskStillCheck(benchmark::State& state) {
  Scene scene;
  auto* mask = scene.Box({400, 800}, {200, 80})->AddComponent<RectTransformHollowMask>();
  scene.player->RunFrames(2);
  for (auto _ : state) mask->LateUpdate();
  state.counters["dirty_after"] = mask->verticesDirty() ? 1 : 0;
}
BENCHMARK(BM_HollowMaskStillCheck);

// 200 HP bars on screen; each frame one changes its fill, and one mesh is rebuilt.
void BM_FrameOf200BarsOneChanges(benchmark::State& state) {
  Scene scene;
  std::vector<HPBarGraphic*> bars;
  for (int i = 0; i < 200; ++i) bars.push_back(scene.Bar({20.0f + (i % 3) * 350, 20.0f + (i / 3) * 35}));
  scene.player->RunFrames(2);
  std::int64_t frame = 0, rebuilds = 0;
  for (auto _ : state) {
    ++frame;
    bars[static_cast<std::size_t>(frame % 200)]->SetFillAmount(frame % 2 ? 0.25f : 0.5f);
    scene.player->RunFrames(1);
    rebuilds += scene.Rebuilds();
  }
  state.counters["rebuilds_per_frame"] = static_cast<double>(rebuilds) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameOf200BarsOneChanges)->Unit(benchmark::kMillisecond);

}  // namespace

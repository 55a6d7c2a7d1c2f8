// UI frame cost on a full 1080 x 2400 screen: images and text lines drawn by the CPU rasterizer,
// how the frame time scales with the number of graphics, and how many meshes each frame
// rebuilds (only the dirty ones).
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/loop/Player.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/raster/Rasterizer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr int kWidth = 1080, kHeight = 2400;

std::shared_ptr<Sprite> MakeSprite() {
  auto tex = std::make_shared<Texture2D>(64, 64);
  std::vector<Color32> px(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      px[y * 64 + x] = {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 160,
                        static_cast<std::uint8_t>((x + y) % 16 < 12 ? 255 : 128)};
  tex->SetPixels32(px);
  tex->Apply();
  return Sprite::Create(tex, {0, 0, 64, 64}, {0.5f, 0.5f});
}

GameObject* Rect(GameObject* parent, Vector2 pos, Vector2 size) {
  auto* go = GameObject::CreateWithRect("Item");
  go->transform()->SetParent(parent->transform(), false);
  auto* rt = go->rectTransform();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0, 0});
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return go;
}

// A screen of `images` textured images (a 10-column grid over the screen, overlapping as the
// count grows) and `lines` text lines, built and drawn once before measuring.
struct Screen {
  Screen(int images, int lines) {
    PlayerSettings settings;
    settings.manualClock = true;
    settings.screenWidth = kWidth;
    settings.screenHeight = kHeight;
    player = std::make_unique<Player>(settings);
    auto* canvas = GameObject::CreateWithRect("Canvas");
    canvas->AddComponent<Canvas>();
    auto sprite = MakeSprite();
    auto* background = Rect(canvas, {0, 0}, {kWidth, kHeight})->AddComponent<Image>();
    background->SetColor({0.1f, 0.1f, 0.15f, 1});
    for (int i = 0; i < images; ++i) {
      int col = i % 10, row = (i / 10) % 20;
      float shift = static_cast<float>(i / 200) * 17;
      auto* img = Rect(canvas, {col * 106.0f + shift, row * 118.0f + shift}, {100, 110})->AddComponent<Image>();
      img->SetSprite(sprite);
      img->SetColor(i % 3 == 0 ? Color{1, 1, 1, 0.8f} : Color::white());
      this->images.push_back(img);
    }
    for (int i = 0; i < lines; ++i) {
      auto* text = Rect(canvas, {20, 2360.0f - i * 47}, {1040, 44})->AddComponent<Text>();
      text->SetFontSize(30);
      text->SetText("第" + std::to_string(i) + "行 Loading resources 正在加载资源 " + std::to_string(i * 37));
      texts.push_back(text);
    }
    player->RunFrames(2);
  }
  int Rebuilds() { return CanvasUpdateRegistry::Get(*player).lastMeshRebuilds(); }

  std::unique_ptr<Player> player;
  std::vector<Image*> images;
  std::vector<Text*> texts;
};

// A frame in which nothing changed: layout and meshes are skipped, only drawing remains. The
// time column is the frame time.
void BM_StaticFrame(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)), 50);
  std::int64_t rebuilds = 0;
  for (auto _ : state) {
    screen.player->RunFrames(1);
    rebuilds += screen.Rebuilds();
  }
  state.counters["graphics"] = static_cast<double>(state.range(0) + 51);
  state.counters["rebuilds_per_frame"] = static_cast<double>(rebuilds) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StaticFrame)->Arg(0)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);

// 200 images and 50 lines; each frame recolours `k` images and rewrites one line.
void BM_FrameWithChanges(benchmark::State& state) {
  Screen screen(200, 50);
  const auto k = static_cast<int>(state.range(0));
  std::int64_t rebuilds = 0, frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < k; ++i) {
      // Alternates between two colours neither of which the images start with: always a change.
      float v = frame % 2 ? 0.25f : 0.5f;
      screen.images[static_cast<std::size_t>(i)]->SetColor({1, v, 1, 1});
    }
    screen.texts[static_cast<std::size_t>(frame % 50)]->SetText("进度 " + std::to_string(frame) + "%");
    screen.player->RunFrames(1);
    rebuilds += screen.Rebuilds();
  }
  state.counters["changed"] = k + 1;
  state.counters["rebuilds_per_frame"] = static_cast<double>(rebuilds) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithChanges)->Arg(0)->Arg(10)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// 1,000 images all recoloured in one frame: the rebuild queue takes 1,000 registrations.
void BM_ThousandChanges(benchmark::State& state) {
  Screen screen(1000, 0);
  std::int64_t frame = 0;
  for (auto _ : state) {
    const float v = ++frame % 2 ? 0.25f : 0.5f;
    for (Image* image : screen.images) image->SetColor({1, v, 1, 1});
    screen.player->RunFrames(1);
  }
  state.counters["rebuilds_per_frame"] = screen.Rebuilds();
}
BENCHMARK(BM_ThousandChanges)->Unit(benchmark::kMillisecond);

// The rasterizer alone: one full-screen quad, opaque colour, blended colour, textured.
void BM_FullScreenQuad(benchmark::State& state) {
  RenderTexture target(kWidth, kHeight);
  Rasterizer r(target);
  auto sprite = MakeSprite();
  const int mode = static_cast<int>(state.range(0));
  Color32 c = mode == 1 ? Color32(255, 0, 0, 128) : Color32(255, 255, 255, 255);
  std::vector<UIVertex> quad(4);
  const float xs[4] = {0, 0, kWidth, kWidth}, ys[4] = {0, kHeight, kHeight, 0};
  for (int i = 0; i < 4; ++i) {
    quad[i].position = {xs[i], ys[i], 0};
    quad[i].color = c;
    quad[i].uv0 = {xs[i] / kWidth, ys[i] / kHeight};
  }
  DrawState st;
  if (mode == 2) st.texture = sprite->texture().get();
  for (auto _ : state) r.DrawQuads(quad, st);
  state.SetLabel(mode == 0 ? "opaque" : mode == 1 ? "blended" : "textured");
  state.counters["Mpix_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kWidth * kHeight * 1e-6,
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullScreenQuad)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The yardstick for the quads: one copy of a full 8-bit frame.
void BM_FrameMemcpy(benchmark::State& state) {
  std::vector<Color32> from(static_cast<std::size_t>(kWidth) * kHeight, Color32(1, 2, 3, 4)), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(Color32));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMillisecond);

// The textured quad against the frame copy, alternated within each iteration so that both see
// the same machine at the same moment: the medians of each and their ratio. Together they touch
// 30 MB, more than this machine's last-level cache, so each starts with the other's lines in the
// way, as a frame's drawing does after the rest of the frame's work; the two benchmarks above run
// each alone, with its own buffers staying in cache.
void BM_TexturedQuadOverCopy(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  RenderTexture target(kWidth, kHeight);
  Rasterizer r(target);
  auto sprite = MakeSprite();
  std::vector<UIVertex> quad(4);
  const float xs[4] = {0, 0, kWidth, kWidth}, ys[4] = {0, kHeight, kHeight, 0};
  for (int i = 0; i < 4; ++i) {
    quad[i].position = {xs[i], ys[i], 0};
    quad[i].color = Color32(255, 255, 255, 255);
    quad[i].uv0 = {xs[i] / kWidth, ys[i] / kHeight};
  }
  DrawState st;
  st.texture = sprite->texture().get();
  std::vector<Color32> from(static_cast<std::size_t>(kWidth) * kHeight, Color32(1, 2, 3, 4)), to(from.size());
  std::vector<double> quadMs, copyMs;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    std::memcpy(to.data(), from.data(), from.size() * sizeof(Color32));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    const auto t1 = Clock::now();
    r.DrawQuads(quad, st);
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    copyMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    quadMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double q = median(quadMs), c = median(copyMs);
  state.counters["quad_ms"] = q;
  state.counters["copy_ms"] = c;
  state.counters["quad_over_copy"] = q / c;
}
BENCHMARK(BM_TexturedQuadOverCopy)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

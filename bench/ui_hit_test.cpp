// One pointer event's raycast through 200 stacked images that all cover the point, with each
// kind of hit test in the same run: the sprite alpha test (AlphaTestRaycasterImage), the polygon
// of 100 vertices (WorldMapZoneImage) and the plain rectangle (Image). Figures: time per raycast
// and per image tested.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/ManualPlayer.h"
#include "engine/loop/Player.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/RaycastResult.h"
#include "ui/graphics/AlphaTestRaycasterImage.h"
#include "ui/graphics/WorldMapZoneImage.h"

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr int kImages = 200;
constexpr int kPolygonVertices = 100;
constexpr Vector2 kPoint{200, 200};

enum class Kind { Alpha, Polygon, Plain };

// A 64 × 64 opaque sprite, so that every alpha test reads a pixel and hits.
std::shared_ptr<engine::Sprite> OpaqueSprite() {
  auto texture = std::make_shared<engine::Texture2D>(64, 64);
  texture->SetPixels32(std::vector<engine::Color32>(64 * 64, engine::Color32(255, 255, 255, 255)));
  texture->Apply();
  return engine::Sprite::Create(texture, {0, 0, 64, 64}, {0.5f, 0.5f});
}

// A circle of 100 vertices around the image's centre, a little smaller than the image.
std::vector<Vector2> Circle() {
  std::vector<Vector2> points;
  for (int i = 0; i < kPolygonVertices; ++i) {
    const float a = 2 * engine::Mathf::PI * static_cast<float>(i) / kPolygonVertices;
    points.push_back({90 * std::cos(a), 90 * std::sin(a)});
  }
  return points;
}

void BM_RaycastThrough200Images(benchmark::State& state, Kind kind) {
  engine::Player player(bench_support::ManualClockSettings(400, 400));
  auto* canvas = GameObject::CreateWithRect("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::GraphicRaycaster>();
  auto* events = GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  const auto sprite = OpaqueSprite();
  const auto circle = Circle();
  for (int i = 0; i < kImages; ++i) {
    auto* go = GameObject::CreateWithRect("Image");
    go->transform()->SetParent(canvas->transform(), false);
    // Offsets of up to ±9.5 units keep the point inside every image and every polygon.
    go->rectTransform()->SetAnchoredPosition({static_cast<float>(i % 20) - 9.5f, static_cast<float>(i / 20) - 4.5f});
    go->rectTransform()->SetSizeDelta({200, 200});
    switch (kind) {
      case Kind::Alpha: {
        auto* image = go->AddComponent<AlphaTestRaycasterImage>();
        image->SetSprite(sprite);
        image->alphaHitTestMinimumThreshold = 0.5f;
        break;
      }
      case Kind::Polygon:
        go->AddComponent<engine::PolygonCollider2D>()->SetPoints(circle);
        go->AddComponent<WorldMapZoneImage>();
        break;
      case Kind::Plain:
        go->AddComponent<engine::Image>();
        break;
    }
  }
  player.RunFrames(2);  // canvases placed, depths assigned, zone images started
  engine::PointerEventData data;
  data.position = kPoint;
  std::vector<engine::RaycastResult> results;
  events->RaycastAll(data, results);
  if (results.size() != kImages) {
    state.SkipWithError("the point does not hit every image");
    return;
  }
  for (auto _ : state) {
    results.clear();
    events->RaycastAll(data, results);
    benchmark::DoNotOptimize(results.data());
  }
  state.SetItemsProcessed(state.iterations() * kImages);
}
BENCHMARK_CAPTURE(BM_RaycastThrough200Images, alpha, Kind::Alpha)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RaycastThrough200Images, polygon_100, Kind::Polygon)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RaycastThrough200Images, plain, Kind::Plain)->Unit(benchmark::kMicrosecond);

}  // namespace

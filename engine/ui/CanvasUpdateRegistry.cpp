#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>

#include "engine/loop/Player.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine {

CanvasUpdateRegistry::CanvasUpdateRegistry(Player& player) : player_(player) {
  hookId_ = player.AddFrameHook(FramePhase::CanvasUpdate, [this] { PerformUpdate(); });
  drawerId_ = player.Service<RenderSystem>().AddCanvasDrawer(
      [](Camera* camera, Rasterizer& r) { UIRenderer::DrawCanvases(camera, r); });
}

CanvasUpdateRegistry::~CanvasUpdateRegistry() = default;

CanvasUpdateRegistry& CanvasUpdateRegistry::Get(Player& player) { return player.Service<CanvasUpdateRegistry>(); }
CanvasUpdateRegistry* CanvasUpdateRegistry::Current() {
  Player* p = Player::Current();
  return p ? &p->Service<CanvasUpdateRegistry>() : nullptr;
}

void CanvasUpdateRegistry::RegisterGraphicForRebuild(Graphic* graphic) {
  if (graphic) graphics_.Add(graphic);
}

void CanvasUpdateRegistry::RegisterLayoutForRebuild(RectTransform* root) {
  if (root) layouts_.Add(root);
}

static int Depth(const Transform* t) {
  int d = 0;
  for (; t; t = t->parent()) ++d;
  return d;
}

void CanvasUpdateRegistry::PerformUpdate() {
  auto roots = rootCanvasLists.Borrow();
  Canvas::RootCanvases(*roots);
  for (Canvas* c : *roots) c->UpdateRootPlacement();
  // Layouts: parents before children; a pass may queue more (a fitter resizing a group's child),
  // which run in the same update, up to a bound that stops feedback loops.
  for (int pass = 0; pass < 4 && !layouts_.empty(); ++pass) {
    auto queue = layouts_.Take();
    std::stable_sort(queue.begin(), queue.end(), [](const Ptr<RectTransform>& a, const Ptr<RectTransform>& b) {
      return Depth(a.get()) < Depth(b.get());
    });
    inLayout_ = true;
    for (auto& l : queue)
      if (RectTransform* rt = l.get(); rt && rt->gameObject()->activeInHierarchy()) LayoutRebuilder::Rebuild(rt);
    inLayout_ = false;
  }
  layouts_.Take();
  lastMeshRebuilds_ = 0;
  // A text built this pass may grow its font's atlas and so move the UVs of texts built
  // before it: a second pass rebuilds those.
  for (int pass = 0; pass < 2; ++pass) {
    Text::RefreshTextsOnFontChange();
    auto graphics = graphics_.Take();
    for (auto& g : graphics) {
      Graphic* graphic = g.get();
      if (!graphic || !graphic->isActiveAndEnabled() || !graphic->verticesDirty()) continue;
      graphic->Rebuild();
      ++lastMeshRebuilds_;
    }
  }
}

}  // namespace engine

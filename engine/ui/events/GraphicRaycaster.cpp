/*
 * Tests the graphics of one canvas against a pointer position and appends a result for each hit.
 * Enabled raycasters add themselves to their player's CanvasUpdateRegistry and leave it when
 * disabled; All reads the current registry. Raycast needs a Canvas on the same object and runs the
 * cheap tests before the graphic's own Raycast, which can run outside code.
 */
#include "engine/ui/events/GraphicRaycaster.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

namespace {
CanvasUpdateRegistry& RegistryOf(const Component& c) {
  return CanvasUpdateRegistry::Get(c.gameObject()->world().player());
}
}  // namespace

ENGINE_REGISTER_COMPONENT(GraphicRaycaster);

void GraphicRaycaster::VisitFields(FieldVisitor& v) { v.Field("m_IgnoreReversedGraphics", ignoreReversedGraphics); }
void GraphicRaycaster::OnEnable() { RegistryOf(*this).raycasters.push_back(this); }
// The registry holds plain pointers, so this removal must match the push in OnEnable, or the list
// would keep a raycaster that is gone.
void GraphicRaycaster::OnDisable() { std::erase(RegistryOf(*this).raycasters, this); }

// Returns a copy, so raycasters may be enabled or disabled while a caller loops over it. The
// pointers are not weak and hold good only as long as the raycasters live.
std::vector<GraphicRaycaster*> GraphicRaycaster::All() {
  std::vector<GraphicRaycaster*> out;
  CanvasUpdateRegistry* registry = CanvasUpdateRegistry::Current();
  if (!registry) return out;
  for (GraphicRaycaster* r : registry->raycasters)
    if (r->isActiveAndEnabled()) out.push_back(r);
  return out;
}

Camera* GraphicRaycaster::eventCamera() const {
  auto* canvas = GetComponent<Canvas>();
  return canvas ? canvas->eventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
  auto* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isActiveAndEnabled()) return;
  Camera* cam = canvas->eventCamera();
  Rect px = canvas->pixelRect();
  if (!px.Contains(data.position) && !(data.position.x == px.xMax() || data.position.y == px.yMax())) return;
  std::vector<Graphic*> found;
  UIRenderer::CollectGraphics(*canvas, found);
  // Weak throughout: a graphic's raycast filters are outside code and may destroy other
  // graphics, this canvas or the camera.
  const std::vector<Ptr<Graphic>> graphics(found.begin(), found.end());
  const Ptr<GraphicRaycaster> self(this);
  const Ptr<Canvas> canvasAlive(canvas);
  const Ptr<Camera> camAlive(cam);
  for (const Ptr<Graphic>& ref : graphics) {
    // A null cam is a valid case here, so only a camera that existed at the start and has since
    // been destroyed ends the loop.
    if (!self || !canvasAlive || (cam && !camAlive)) return;
    Graphic* g = ref.get();
    if (!g || !g->raycastTarget() || g->depth() < 0) continue;
    if (!RectTransformUtility::RectangleContainsScreenPoint(g->rectTransform(), data.position, cam)) continue;
    if (ignoreReversedGraphics) {
      // Compares the facing of the graphic with that of the camera, or with +z when there is none.
      // Turned by 60 degrees the dot product is 0.5 and the graphic stays; turned by 180 it is -1
      // and the graphic is skipped.
      Vector3 forward = g->transform()->rotation() * Vector3{0, 0, 1};
      Vector3 view = cam ? cam->transform()->rotation() * Vector3{0, 0, 1} : Vector3{0, 0, 1};
      if (Vector3::Dot(forward, view) <= 0) continue;
    }
    if (!g->Raycast(data.position, cam)) continue;
    // Checked again because the call above may have run filters, and the result reads this and the
    // canvas. The camera is not read below, so its check waits for the next pass.
    if (!self || !canvasAlive) return;
    RaycastResult r;
    r.gameObject = g->gameObject();
    r.graphic = g;
    r.module = this;
    r.depth = g->depth();
    // Taken from the root canvas, so hits on a nested canvas carry the order of its root.
    r.sortingOrder = canvas->rootCanvas()->sortingOrder;
    r.screenPosition = data.position;
    results.push_back(r);
  }
}

}  // namespace engine

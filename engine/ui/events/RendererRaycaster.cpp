/*
 * Tests world renderers against a pointer through the camera on the same object. Enabled
 * raycasters are listed in the player's registry, separately from those for canvases. Raycast
 * appends hits in draw order, not by distance; each carries the distance and depth by which they
 * can be sorted.
 */
#include "engine/ui/events/RendererRaycaster.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {

namespace {
CanvasUpdateRegistry& RegistryOf(const Component& c) {
  return CanvasUpdateRegistry::Get(c.gameObject()->world().player());
}
}  // namespace

ENGINE_REGISTER_COMPONENT(RendererRaycaster);

void RendererRaycaster::OnEnable() { RegistryOf(*this).worldRaycasters.push_back(this); }
void RendererRaycaster::OnDisable() { std::erase(RegistryOf(*this).worldRaycasters, this); }

std::vector<RendererRaycaster*> RendererRaycaster::All() {
  std::vector<RendererRaycaster*> out;
  CanvasUpdateRegistry* registry = CanvasUpdateRegistry::Current();
  if (!registry) return out;
  for (RendererRaycaster* r : registry->worldRaycasters)
    if (r->isActiveAndEnabled()) out.push_back(r);
  return out;
}

// Null when the object has no camera; Raycast then adds nothing.
Camera* RendererRaycaster::eventCamera() const { return GetComponent<Camera>(); }

void RendererRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
  Camera* cam = eventCamera();
  if (!cam || !cam->isActiveAndEnabled()) return;
  const std::vector<Renderer*> drawn = Renderer::Sorted();
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    Renderer* r = drawn[i];
    if (!r->isActiveAndEnabled()) continue;
    // The bounds are optional: a renderer that yields none for this camera cannot be hit.
    const std::optional<Rect> bounds = r->ScreenBounds(*cam);
    if (!bounds || !bounds->Contains(data.position)) continue;
    RaycastResult hit;
    hit.gameObject = r->gameObject();
    hit.worldObject = true;
    hit.worldCamera = cam;
    // Measured at the transform's position, not at the point under the pointer, so a large or
    // tilted object has one distance wherever it is hit.
    hit.distance = cam->WorldToScreenPoint(r->transform()->position()).z;
    // The index counts skipped renderers too, so depths may have gaps: hits at indices 2 and 5 get
    // depths 2 and 5, and the second is on top.
    hit.depth = static_cast<int>(i);  // later in draw order is on top
    hit.sortingOrder = r->sortingOrder;
    hit.screenPosition = data.position;
    results.push_back(hit);
  }
}

}  // namespace engine

/*
 * Finds the camera behind a stored raycast: a graphic hit asks its raycaster, while a world hit
 * has no module and uses its own worldCamera.
 */
#include "engine/ui/events/PointerEventData.h"

#include "engine/render/Camera.h"
#include "engine/ui/events/GraphicRaycaster.h"

namespace engine {

namespace {
Camera* EventCameraOf(const RaycastResult& r) {
  if (r.module) return r.module->eventCamera();
  return r.worldCamera.get();
}
}  // namespace

Camera* PointerEventData::pressEventCamera() const { return EventCameraOf(pointerPressRaycast); }
Camera* PointerEventData::enterEventCamera() const { return EventCameraOf(pointerCurrentRaycast); }

}  // namespace engine

#include "engine/ui/events/PointerEventData.h"

#include "engine/ui/events/GraphicRaycaster.h"

namespace engine {

Camera* PointerEventData::pressEventCamera() const {
  return pointerPressRaycast.module ? pointerPressRaycast.module->eventCamera() : nullptr;
}
Camera* PointerEventData::enterEventCamera() const {
  return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->eventCamera() : nullptr;
}

}  // namespace engine

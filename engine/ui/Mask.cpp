/*
 * Exposes the mask's one setting to field visitors and limits raycasts to the object's rectangle.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Mask);

void Mask::VisitFields(FieldVisitor& v) { v.Field("m_ShowMaskGraphic", m_ShowMaskGraphic); }

bool Mask::IsRaycastLocationValid(Vector2 sp, Camera* eventCamera) {
  // A mask that is off or has no graphic filters nothing, so the point counts as valid.
  if (!MaskEnabled()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, eventCamera);
}

}  // namespace engine

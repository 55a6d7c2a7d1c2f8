#include "engine/ui/Mask.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask2D);
ENGINE_REGISTER_COMPONENT(Mask);

bool RectMask2D::IsRaycastLocationValid(Vector2 sp, Camera* eventCamera) {
  if (!isActiveAndEnabled()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, eventCamera);
}

Rect RectMask2D::canvasRect() const {
  auto* canvas = GetComponentInParent<Canvas>();
  std::array<Vector3, 4> corners;
  rectTransform()->GetWorldCorners(corners);
  if (!canvas) return rectTransform()->rect();
  Matrix4x4 toCanvas = canvas->transform()->worldToLocalMatrix();
  Vector3 a = toCanvas.MultiplyPoint3x4(corners[0]), b = toCanvas.MultiplyPoint3x4(corners[2]);
  return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void RectMask2D::MarkChildrenDirty() {
  for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>()) g->SetVerticesDirty();
}

void Mask::VisitFields(FieldVisitor& v) { v.Field("m_ShowMaskGraphic", m_ShowMaskGraphic); }

bool Mask::IsRaycastLocationValid(Vector2 sp, Camera* eventCamera) {
  if (!MaskEnabled()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, eventCamera);
}

}  // namespace engine

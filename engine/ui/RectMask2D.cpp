/*
 * Tests raycasts against the mask's rectangle, converts that rectangle to canvas space and dirties
 * the graphics below when the mask switches on or off.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <array>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask2D);

bool RectMask2D::IsRaycastLocationValid(Vector2 sp, Camera* eventCamera) {
  // A disabled mask blocks no raycasts.
  if (!isActiveAndEnabled()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, eventCamera);
}

Rect RectMask2D::canvasRect() const {
  auto* canvas = GetComponentInParent<Canvas>();
  std::array<Vector3, 4> corners;
  rectTransform()->GetWorldCorners(corners);
  if (!canvas) return rectTransform()->rect();
  Matrix4x4 toCanvas = canvas->transform()->worldToLocalMatrix();
  // Corners 0 and 2 are diagonally opposite, so these two are enough to span an axis-aligned
  // rectangle.
  Vector3 a = toCanvas.MultiplyPoint3x4(corners[0]), b = toCanvas.MultiplyPoint3x4(corners[2]);
  // Rotation or negative scale can swap the corners, so each axis is sorted again.
  return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void RectMask2D::MarkChildrenDirty() {
  for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>()) g->SetVerticesDirty();
}

}  // namespace engine

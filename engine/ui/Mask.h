#pragma once
// Masks: RectMask2D clips its descendants to its rectangle (a scissor rectangle, no stencil);
// Mask clips them to its graphic's shape through the stencil plane. Both stop raycasts outside.
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {

class RectMask2D : public MonoBehaviour, public ICanvasRaycastFilter {
 public:
  std::string_view TypeName() const override { return "RectMask2D"; }
  void OnEnable() override { MarkChildrenDirty(); }
  void OnDisable() override { MarkChildrenDirty(); }
  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;
  RectTransform* rectTransform() const { return gameObject()->rectTransform(); }
  // The mask's rectangle in the canvas's local space.
  Rect canvasRect() const;

 private:
  void MarkChildrenDirty();
};

class Mask : public MonoBehaviour, public ICanvasRaycastFilter {
 public:
  std::string_view TypeName() const override { return "Mask"; }
  void VisitFields(FieldVisitor& v) override;
  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;
  bool MaskEnabled() const { return isActiveAndEnabled() && graphic() != nullptr; }
  Graphic* graphic() const { return GetComponent<Graphic>(); }
  RectTransform* rectTransform() const { return gameObject()->rectTransform(); }

  bool showMaskGraphic() const { return m_ShowMaskGraphic; }
  void SetShowMaskGraphic(bool v) { m_ShowMaskGraphic = v; }

 private:
  bool m_ShowMaskGraphic = true;
};

}  // namespace engine

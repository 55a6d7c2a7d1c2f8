/*
 * Keeps one flag of its own and looks up the graphic and rectangle on its game object at each
 * call, so it holds no pointer that could go stale.
 */
#pragma once
// Clips its descendants to its graphic's shape through the stencil plane; stops raycasts outside.
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {

class Mask : public MonoBehaviour, public ICanvasRaycastFilter {
 public:
  std::string_view TypeName() const override { return "Mask"; }
  void VisitFields(FieldVisitor& v) override;
  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;
  // Needs an active, enabled component and a Graphic on the same object, which supplies the shape
  // to clip to.
  bool MaskEnabled() const { return isActiveAndEnabled() && graphic() != nullptr; }
  Graphic* graphic() const { return GetComponent<Graphic>(); }
  RectTransform* rectTransform() const { return gameObject()->rectTransform(); }

  bool showMaskGraphic() const { return m_ShowMaskGraphic; }
  void SetShowMaskGraphic(bool v) { m_ShowMaskGraphic = v; }

 private:
  bool m_ShowMaskGraphic = true;
};

}  // namespace engine

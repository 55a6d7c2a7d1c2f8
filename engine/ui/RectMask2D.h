#pragma once
// Clips its descendants to its rectangle (a scissor rectangle, no stencil); stops raycasts outside.
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"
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

}  // namespace engine

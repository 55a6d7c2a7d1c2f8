#pragma once
// Sets a root canvas's scale factor: constant, or following the screen size.
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "CanvasScaler"; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override { Handle(); }
  void Update() override { Handle(); }
  void Handle();

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;  // 0 width, 1 height, logarithmic blend between
  float referencePixelsPerUnit = 100;
};

}  // namespace engine

#pragma once
// An image drawn as a rounded rectangle by the "Unlit/CircleRect" shader, with its own material.
#include <string_view>

#include "engine/ui/Image.h"

class CircleRectImage : public engine::Image {
 public:
  std::string_view TypeName() const override { return "CircleRectImage"; }
  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;

  float RadiusScale = 1;  // editor range 1..2
  float RadiusRatio = 1;  // editor range 1..4

 private:
  // Gives the image a new material of the shader with the two floats. Without the shader the
  // image keeps the material it has (error logged).
  void SetRectMat();

  bool mIsSetMat = false;
};

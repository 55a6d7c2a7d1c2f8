#pragma once
// Settings for placing children along a line with line breaks; read by whoever holds it.
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/scene/MonoBehaviour.h"

class AdjustChildPosGrid : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "AdjustChildPosGrid"; }
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Vector3 offsetValue{0, 1, 0};
  engine::Vector3 startRotate{0, 0, 0};
  int lineCount = 10;
  engine::Vector3 newLineOffsetValue{1, 0, 0};
};

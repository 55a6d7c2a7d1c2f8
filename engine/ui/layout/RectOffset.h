#pragma once
// Inner margins of a layout group, in layout units.
#include "engine/scene/FieldVisitor.h"

namespace engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  void VisitFields(FieldVisitor& v);
};

}  // namespace engine

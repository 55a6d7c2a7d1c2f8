#pragma once
// The tint colours a selectable shows in each of its states.
#include "engine/math/Color.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
  void VisitFields(FieldVisitor& v);
};

}  // namespace engine

#pragma once
#include "engine/scene/RectTransform.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace engine {

class LayoutUtility {
 public:
  // axis 0 horizontal, 1 vertical. The highest-priority elements of the object decide; among
  // those the largest value counts; negative values mean "not set".
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&),
                                 float defaultValue);
};

}  // namespace engine

/*
 * Answers how large an object wants to be by combining the enabled layout elements on it. Every
 * query goes through GetLayoutProperty, which takes a getter for one property and settles
 * conflicts by priority, then by size.
 */
#include "engine/ui/layout/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/ui/layout/LayoutComponents.h"

namespace engine {

using layout_internal::EnabledOf;

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&),
                                       float defaultValue) {
  // A null rectangle gives 0 whatever the default is.
  if (!rect) return 0;
  float value = defaultValue;
  int priority = std::numeric_limits<int>::min();
  EnabledOf<ILayoutElement>(rect).ForEachAlive([&](const ILayoutElement& e) {
    float v = property(e);
    // An unset value is dropped before its priority is looked at, so a high-priority element only
    // overrides the properties it sets.
    if (v < 0) return;
    int p = e.layoutPriority();
    // A higher priority replaces the value even with a smaller one: 50 at priority 1 beats 80 at
    // priority 0. A further 70 at priority 1 then raises the result to 70.
    if (p > priority) {
      priority = p;
      value = v;
    } else if (p == priority && v > value) {
      value = v;
    }
  });
  return value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? GetLayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                   : GetLayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  float pref = axis == 0 ? GetLayoutProperty(
                               rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                         : GetLayoutProperty(
                               rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
  // A preferred size of 60 with a minimum of 100 yields 100.
  return std::max(GetMinSize(rect, axis), pref);
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? GetLayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                   : GetLayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

}  // namespace engine

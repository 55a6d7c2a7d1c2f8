/*
 * Hands the tint colours, multiplier and fade time to a visitor under string keys that must match
 * any stored data using them.
 */
#include "engine/ui/widgets/ColorBlock.h"

namespace engine {

void ColorBlock::VisitFields(FieldVisitor& v) {
  v.Field("m_NormalColor", normalColor);
  v.Field("m_HighlightedColor", highlightedColor);
  v.Field("m_PressedColor", pressedColor);
  v.Field("m_SelectedColor", selectedColor);
  v.Field("m_DisabledColor", disabledColor);
  v.Field("m_ColorMultiplier", colorMultiplier);
  v.Field("m_FadeDuration", fadeDuration);
}

}  // namespace engine

/*
 * Shows progress as an image's fill amount, with optional texts. The overloads that take texts or
 * counts all end in the one-value Fresh, which is the only place that touches the fill and passes
 * its value on unclamped.
 */
#include "ui/widgets/ProgressScrollFilled.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "ui/widgets/ProgressFraction.h"
#include "ui/widgets/WidgetParts.h"

ENGINE_REGISTER_COMPONENT(ProgressScrollFilled);

void ProgressScrollFilled::VisitFields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::VisitFields(v);
  v.Field("m_NameText", m_NameText);
  v.Field("m_NumText", m_NumText);
  v.Field("m_Handle", m_Handle);
  v.Field("m_Bg", m_Bg);
}

// Leaves the name and number texts as they are, so it can update the fill alone.
void ProgressScrollFilled::Fresh(float scrollValue) {
  if (engine::Image* handle = m_Handle.get()) handle->SetFillAmount(scrollValue);
}

void ProgressScrollFilled::Fresh(float scrollValue, std::string_view numStr, std::string_view name) {
  widget_parts::SetText(m_NameText.get(), name);
  widget_parts::SetText(m_NumText.get(), numStr);
  Fresh(scrollValue);
}

void ProgressScrollFilled::Fresh(float scrollValue, std::string_view numStr) { Fresh(scrollValue, numStr, ""); }

void ProgressScrollFilled::Fresh(std::int64_t curNum, std::int64_t amount, std::string_view name) {
  // 3 of 4 gives the fill 0.75 and the text "3/4"; 5 of 0 gives the fill 0 and still the text
  // "5/0".
  Fresh(widget_parts::ProgressValue(curNum, amount), widget_parts::ProgressText(curNum, amount), name);
}

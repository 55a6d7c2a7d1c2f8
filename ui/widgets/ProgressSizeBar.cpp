/*
 * Shows progress by resizing a bar, with optional texts. The other overloads and the editor
 * preview all end in the one-value Fresh, which scales m_MaxWidth, so that width must be set for
 * the bar to show anything.
 */
#include "ui/widgets/ProgressSizeBar.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "ui/widgets/ProgressFraction.h"
#include "ui/widgets/WidgetParts.h"

ENGINE_REGISTER_COMPONENT(ProgressSizeBar);

void ProgressSizeBar::VisitFields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::VisitFields(v);
  v.Field("m_NameText", m_NameText);
  v.Field("m_NumText", m_NumText);
  v.Field("m_Handle", m_Handle);
  v.Field("m_MaxWidth", m_MaxWidth);
  v.Field("_curValue", _curValue);
}

void ProgressSizeBar::Fresh(float scrollValue) {
  engine::RectTransform* handle = m_Handle.get();
  if (!handle) return;
  const engine::Vector2 size = handle->sizeDelta();
  // With m_MaxWidth at 200, a value of 0.25 gives the width 50 and 1.5 is cut to 200; the height
  // keeps its current value.
  handle->SetSizeDelta({std::min(scrollValue, 1.0f) * m_MaxWidth, size.y});
}

void ProgressSizeBar::Fresh(float scrollValue, std::string_view numStr, std::string_view name) {
  widget_parts::SetText(m_NameText.get(), name);
  widget_parts::SetText(m_NumText.get(), numStr);
  Fresh(scrollValue);
}

void ProgressSizeBar::Fresh(std::int64_t curNum, std::int64_t amount, std::string_view name) {
  Fresh(widget_parts::ProgressValue(curNum, amount), widget_parts::ProgressText(curNum, amount), name);
}

// Uses the one-value overload, so previewing changes the bar but not the texts.
void ProgressSizeBar::OnValidate() { Fresh(_curValue); }

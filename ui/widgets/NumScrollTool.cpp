/*
 * Writes a name and a ready-made number text and sets the scrollbar's handle size from a value it
 * passes on unclamped; number and handle are independent, so the caller keeps them in step.
 */
#include "ui/widgets/NumScrollTool.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "ui/widgets/WidgetParts.h"

ENGINE_REGISTER_COMPONENT(NumScrollTool);

void NumScrollTool::VisitFields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::VisitFields(v);
  v.Field("m_NameText", m_NameText);
  v.Field("m_NumText", m_NumText);
  v.Field("m_Scroll", m_Scroll);
}

void NumScrollTool::Fresh(float scrollValue, std::string_view numStr, std::string_view name) {
  widget_parts::SetText(m_NameText.get(), name);
  widget_parts::SetText(m_NumText.get(), numStr);
  if (engine::Scrollbar* scroll = m_Scroll.get()) scroll->SetSize(scrollValue);
}

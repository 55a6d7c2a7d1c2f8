/*
 * Registers the bar as a component and adds its value to the base class's visited fields.
 */
#include "ui/widgets/ValueBar.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

ENGINE_REGISTER_COMPONENT(ValueBar);

void ValueBar::VisitFields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::VisitFields(v);
  v.Field("m_Value", m_Value);
}

void ValueBar::Fresh(float /*valueNum*/) {}

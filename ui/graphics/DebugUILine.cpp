/*
 * Registers the component and exposes its one setting to field visitors.
 */
#include "ui/graphics/DebugUILine.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

ENGINE_REGISTER_COMPONENT(DebugUILine);

void DebugUILine::VisitFields(engine::FieldVisitor& v) { v.Field("DrawLine", DrawLine); }

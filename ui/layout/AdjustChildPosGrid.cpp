/*
 * Registers the component and hands its four settings to field visitors; it moves no children
 * itself.
 */
#include "ui/layout/AdjustChildPosGrid.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

ENGINE_REGISTER_COMPONENT(AdjustChildPosGrid);

void AdjustChildPosGrid::VisitFields(engine::FieldVisitor& v) {
  v.Field("offsetValue", offsetValue);
  v.Field("startRotate", startRotate);
  v.Field("lineCount", lineCount);
  v.Field("newLineOffsetValue", newLineOffsetValue);
}

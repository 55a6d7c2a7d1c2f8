/*
 * Registers the button and visits its rich-text label after the fields of the base button.
 */
#include "ui/buttons/TmpButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

static const bool kTmpButtonRegistered =
    engine::ComponentRegistry::Register<TmpButton>("TmpButton", {"Button", "Selectable"});

void TmpButton::VisitFields(engine::FieldVisitor& v) {
  engine::Button::VisitFields(v);
  v.Field("TextBtn", TextBtn);
}

/*
 * Registers a button with one text and two images, and visits those references after the fields of
 * the base button.
 */
#include "ui/buttons/TextIImageButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

static const bool kTextIImageButtonRegistered =
    engine::ComponentRegistry::Register<TextIImageButton>("TextIImageButton", {"Button", "Selectable"});

void TextIImageButton::VisitFields(engine::FieldVisitor& v) {
  engine::Button::VisitFields(v);
  v.Field("TextBtn", TextBtn);
  v.Field("MyImage", MyImage);
  v.Field("MyImage2", MyImage2);
}

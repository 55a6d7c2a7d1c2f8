/*
 * Registers a button with two texts and one image, and visits those references after the fields of
 * the base button.
 */
#include "ui/buttons/TTextImageButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

static const bool kTTextImageButtonRegistered =
    engine::ComponentRegistry::Register<TTextImageButton>("TTextImageButton", {"Button", "Selectable"});

void TTextImageButton::VisitFields(engine::FieldVisitor& v) {
  engine::Button::VisitFields(v);
  v.Field("TextBtn", TextBtn);
  v.Field("TextBtn2", TextBtn2);
  v.Field("MyImage", MyImage);
}

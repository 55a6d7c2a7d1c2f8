/*
 * Registers a button with two texts and two images, and visits those four references after the
 * fields of the base button.
 */
#include "ui/buttons/TTextIImageButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

static const bool kTTextIImageButtonRegistered =
    engine::ComponentRegistry::Register<TTextIImageButton>("TTextIImageButton", {"Button", "Selectable"});

void TTextIImageButton::VisitFields(engine::FieldVisitor& v) {
  engine::Button::VisitFields(v);
  v.Field("TextBtn", TextBtn);
  v.Field("TextBtn2", TextBtn2);
  v.Field("MyImage", MyImage);
  v.Field("MyImage2", MyImage2);
}

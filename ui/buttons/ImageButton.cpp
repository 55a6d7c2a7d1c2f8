/*
 * Registers the image button component and hands a field visitor the engine button's fields, then
 * its image.
 */
#include "ui/buttons/ImageButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

static const bool kImageButtonRegistered =
    engine::ComponentRegistry::Register<ImageButton>("ImageButton", {"Button", "Selectable"});

void ImageButton::VisitFields(engine::FieldVisitor& v) {
  engine::Button::VisitFields(v);
  v.Field("MyImage", MyImage);
}

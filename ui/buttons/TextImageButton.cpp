/*
 * Visits the text and image references after the base button's fields, and couples the enabled
 * state with a tint.
 */
#include "ui/buttons/TextImageButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

static const bool kTextImageButtonRegistered =
    engine::ComponentRegistry::Register<TextImageButton>("TextImageButton", {"Button", "Selectable"});

void TextImageButton::VisitFields(engine::FieldVisitor& v) {
  engine::Button::VisitFields(v);
  v.Field("TextBtn", TextBtn);
  v.Field("MyImage", MyImage);
}

void TextImageButton::SetEnabledWithColor(bool enabled, engine::Color color) {
  SetEnabled(enabled);
  engine::Image* target = image();
  if (!target) return;
  // Squared length tells a zero colour from a real one: {0, 0, 0, 0} gives 0 and picks white or
  // grey, while opaque black {0, 0, 0, 1} gives 1 and is applied as given.
  const float sq = color.r * color.r + color.g * color.g + color.b * color.b + color.a * color.a;
  if (sq < 1e-10f) {
    const float grey = enabled ? 1.0f : 0.5f;
    const engine::Color look{grey, grey, grey, 1};
    if (engine::Image* mine = MyImage.get()) mine->SetColor(look);
    target->SetColor(look);
  } else {
    target->SetColor(color);
    if (engine::Image* mine = MyImage.get()) mine->SetColor(color);
  }
}

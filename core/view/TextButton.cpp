#include "core/view/TextButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"

static const bool kTextButtonRegistered =
    engine::ComponentRegistry::Register<TextButton>("TextButton", {"Button", "Selectable"});

void TextButton::SetEnabledWithColor(bool enabled, engine::Color color) {
  SetEnabled(enabled);
  engine::Image* target = image();
  if (!target) return;
  // Zero within the engine's colour-equality tolerance.
  float sq = color.r * color.r + color.g * color.g + color.b * color.b + color.a * color.a;
  if (sq < 1e-10f) color = enabled ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1};
  target->SetColor(color);
}

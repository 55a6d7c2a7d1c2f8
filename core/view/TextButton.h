#pragma once
// A button with a label reference and an enable switch that can also tint its image.
#include "engine/math/Color.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

class TextButton : public engine::Button {
 public:
  std::string_view TypeName() const override { return "TextButton"; }
  void VisitFields(engine::FieldVisitor& v) override {
    engine::Button::VisitFields(v);
    v.Field("TextBtn", TextBtn);
  }

  // The label; set in the editor, read by users.
  engine::Ptr<engine::Text> TextBtn;

  // A disabled button takes no clicks.
  void SetEnabled(bool enabled) { engine::Behaviour::SetEnabled(enabled); }
  // As SetEnabled; then tints the target image with `color`, or with white (enabled) or grey
  // (disabled) when `color` is zero.
  void SetEnabledWithColor(bool enabled, engine::Color color);
};

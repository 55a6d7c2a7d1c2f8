#pragma once
// A button that carries references to its label texts and images for the screens' code.
#include <string_view>

#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

class TextImageButton : public engine::Button {
 public:
  std::string_view TypeName() const override { return "TextImageButton"; }
  void VisitFields(engine::FieldVisitor& v) override;
  // A disabled button takes no input.
  void SetEnabled(bool enabled) { engine::Behaviour::SetEnabled(enabled); }

  // As SetEnabled; then colours the target image and MyImage with `color`, or with white
  // (enabled) or grey (disabled) when `color` is zero. Nothing is coloured without a target image.
  void SetEnabledWithColor(bool enabled, engine::Color color = {0, 0, 0, 0});

  engine::Ptr<engine::Text> TextBtn;
  engine::Ptr<engine::Image> MyImage;
};

#pragma once
// A button that carries references to its label texts and images for the screens' code.
#include <string_view>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

class TextIImageButton : public engine::Button {
 public:
  std::string_view TypeName() const override { return "TextIImageButton"; }
  void VisitFields(engine::FieldVisitor& v) override;
  // A disabled button takes no input.
  void SetEnabled(bool enabled) { engine::Behaviour::SetEnabled(enabled); }

  engine::Ptr<engine::Text> TextBtn;
  engine::Ptr<engine::Image> MyImage;
  engine::Ptr<engine::Image> MyImage2;
};

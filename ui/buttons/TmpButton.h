#pragma once
// A button that carries references to its label texts and images for the screens' code.
#include <string_view>

#include "engine/ui/RichText.h"
#include "engine/ui/widgets/Button.h"

class TmpButton : public engine::Button {
 public:
  std::string_view TypeName() const override { return "TmpButton"; }
  void VisitFields(engine::FieldVisitor& v) override;
  // A disabled button takes no input.
  void SetEnabled(bool enabled) { engine::Behaviour::SetEnabled(enabled); }

  // The label is the rich-text package's text.
  engine::Ptr<engine::RichText> TextBtn;
};

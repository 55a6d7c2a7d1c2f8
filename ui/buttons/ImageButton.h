#pragma once
// A button that carries references to its label texts and images for the screens' code.
#include <string_view>

#include "engine/ui/Image.h"
#include "engine/ui/widgets/Button.h"

class ImageButton : public engine::Button {
 public:
  std::string_view TypeName() const override { return "ImageButton"; }
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ptr<engine::Image> MyImage;
};

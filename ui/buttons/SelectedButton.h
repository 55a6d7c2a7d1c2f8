#pragma once
// A tab button that swaps sprite, scale, size and label font size with its selected state; a
// selected tab takes no clicks.
#include <memory>
#include <string_view>

#include "core/view/TextButton.h"
#include "engine/math/Vector.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"

class SelectedButton : public TextButton {
 public:
  std::string_view TypeName() const override { return "SelectedButton"; }
  void VisitFields(engine::FieldVisitor& v) override;

  bool IsSelected() const { return _isSelected; }
  // Stores the state and applies its look.
  void SetIsSelected(bool value);

  std::shared_ptr<engine::Sprite> SelectedSprite;
  std::shared_ptr<engine::Sprite> UnSelectedSprite;
  engine::Vector2 SelectedScale{1, 1};
  engine::Vector2 UnSelectedScale{1, 1};
  int SelectedFontSize = 0;
  int UnSelectedFontSize = 0;
  engine::Vector2 SelectedSize{0, 0};
  engine::Vector2 UnSelectedSize{0, 0};

 private:
  bool _isSelected = false;

 public:
  bool DontSetNativeSize = false;
};

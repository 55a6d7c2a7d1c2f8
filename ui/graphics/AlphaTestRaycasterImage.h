#pragma once
// An image whose pointer hits follow its sprite's alpha: a point hits when the sprite pixel under
// it is more opaque than the image's alpha hit-test threshold.
#include <string_view>

#include "engine/ui/Image.h"

class AlphaTestRaycasterImage : public engine::Image {
 public:
  std::string_view TypeName() const override { return "AlphaTestRaycasterImage"; }

  // Without a sprite every point hits. A rectangle of zero width or height and a pixel outside
  // the sprite's part of its texture miss; an unreadable texture hits (logged once).
  bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) override;

 private:
  bool unreadableLogged_ = false;
};

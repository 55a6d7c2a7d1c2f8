#pragma once
// Four distinct sprites and a canvas, for the flip-book tests; which sprite an image or renderer
// shows reads back as its index (-1: none).
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "support/UIFixture.h"

namespace frame_animation_test {

class FrameAnimationFixture : public testing_support::UIFixture {
 protected:
  FrameAnimationFixture() {
    auto texture = std::make_shared<engine::Texture2D>(32, 8);
    for (int i = 0; i < 4; ++i) sprites_.push_back(engine::Sprite::Create(texture, {8.0f * i, 0, 8, 8}, {0.5f, 0.5f}));
    canvas_ = MakeCanvas();
    Frames(1);  // the player's first frame has no length; later ones advance the clock
  }
  int IndexOf(const std::shared_ptr<engine::Sprite>& sprite) const {
    auto it = std::find(sprites_.begin(), sprites_.end(), sprite);
    return sprite && it != sprites_.end() ? static_cast<int>(it - sprites_.begin()) : -1;
  }

  std::vector<std::shared_ptr<engine::Sprite>> sprites_;
  engine::GameObject* canvas_;
};

}  // namespace frame_animation_test

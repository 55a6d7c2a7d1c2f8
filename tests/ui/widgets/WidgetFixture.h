#pragma once
// A canvas for the display widgets, digit sprites that tell themselves apart by their size, and
// helpers that build the widgets' parts.
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/UIFixture.h"
#include "ui/widgets/Part_NumImageShow.h"

namespace widgets_test {

class WidgetFixture : public testing_support::UIFixture {
 protected:
  explicit WidgetFixture(int width = 200, int height = 100) : UIFixture(width, height) { canvas_ = MakeCanvas(); }

  // `count` sprites; sprite i is (4 + i) x 10 pixels, so an image at its native size shows which.
  static Part_NumImageShow::SpriteList Sprites(int count) {
    auto texture = std::make_shared<engine::Texture2D>(256, 16);
    Part_NumImageShow::SpriteList sprites;
    float x = 0;
    for (int i = 0; i < count; ++i) {
      const float w = 4.0f + static_cast<float>(i);
      sprites.push_back(engine::Sprite::Create(texture, {x, 0, w, 10}, {0.5f, 0.5f}));
      x += w;
    }
    return sprites;
  }
  // `count` digit slots 20 units apart under `parent`, each 1 x 1 until it takes a sprite.
  static Part_NumImageShow::ImageList Slots(engine::GameObject* parent, int count) {
    Part_NumImageShow::ImageList slots;
    for (int i = 0; i < count; ++i)
      slots.push_back(
          MakeBox("Digit", parent, {20.0f * static_cast<float>(i), 0}, {1, 1})->AddComponent<engine::Image>());
    return slots;
  }
  engine::Image* MakeImage(const char* name, engine::GameObject* parent = nullptr) {
    return MakeBox(name, parent ? parent : canvas_, {}, {10, 10})->AddComponent<engine::Image>();
  }
  engine::Text* MakeText(const char* name, engine::GameObject* parent = nullptr) {
    return MakeBox(name, parent ? parent : canvas_, {}, {60, 20})->AddComponent<engine::Text>();
  }
  static bool Shown(const engine::Component* part) { return part->gameObject()->activeSelf(); }

  engine::GameObject* canvas_ = nullptr;
};

}  // namespace widgets_test

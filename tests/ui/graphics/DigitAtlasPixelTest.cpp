// Images drawn with sprites of the digit table each show their own cell of the shared texture,
// the right way up, with nothing of the neighbouring cells at their edges.
#include <memory>

#include <gtest/gtest.h>

#include "SpriteAtlasFixture.h"
#include "engine/ui/Image.h"
#include "ui/graphics/NumSpriteAtlas.h"

using namespace engine;
using namespace sprite_tables_test;

TEST_F(SpriteAtlasFixture, EachDigitImageShowsItsOwnCellUpright) {
  auto digits = AssetTraits<NumSpriteAtlas>::Load("Atlases/Digits");
  ASSERT_NE(digits, nullptr) << log_.Dump();
  GameObject* canvas = MakeCanvas();
  // Side by side, one texel per pixel: image i covers screen x 20 + 20i .. 28 + 20i, y 46 .. 54.
  for (int i = 0; i < 4; ++i) {
    std::shared_ptr<Sprite> sprite;
    ASSERT_TRUE(digits->TryGetSprite(static_cast<char16_t>(u'0' + i), sprite));
    auto* image = MakeBox("Digit", canvas, {-76.0f + 20.0f * i, 0}, {8, 8})->AddComponent<Image>();
    image->SetSprite(sprite);
  }
  Frames(1);
  for (int i = 0; i < 4; ++i) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const Color32 want = y < 4 ? kLower[i] : kUpper[i];
        ASSERT_EQ(Pixel(20 + 20 * i + x, 46 + y), want) << "digit " << i << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(Pixel(19 + 20 * i, 50), Color32(0, 0, 0, 255)) << "nothing outside the image";
    EXPECT_EQ(Pixel(28 + 20 * i, 50), Color32(0, 0, 0, 255));
  }
}

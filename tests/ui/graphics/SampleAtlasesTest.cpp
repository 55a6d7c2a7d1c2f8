// The sample package's sprite tables load whole: every digit and sign of the number table, and
// the named HP bar parts with their nine-slice borders.
#include <memory>

#include <gtest/gtest.h>

#include "support/PlayerFixture.h"
#include "ui/graphics/MSpriteAtlas.h"
#include "ui/graphics/NumSpriteAtlas.h"

using namespace engine;

class SampleAtlasesTest : public testing_support::PlayerFixture {
 protected:
  // Reads the sample package from the source tree, so the test covers the files as they are kept
  // there. The build must define GAMECORE_SOURCE_DIR.
  SampleAtlasesTest() { UsePackage(std::filesystem::path(GAMECORE_SOURCE_DIR) / "samples" / "package"); }
};

TEST_F(SampleAtlasesTest, TheDigitAndHpBarTablesLoadWhole) {
  auto digits = AssetTraits<NumSpriteAtlas>::Load("Atlases/Digits");
  ASSERT_NE(digits, nullptr) << log_.Dump();
  // Starts below zero so that a first cell at x = 0 passes the strict comparison.
  float x = -1;
  // The characters are listed in texture order. As x must grow strictly, two characters that
  // shared a cell would fail too.
  for (char16_t c : std::u16string_view(u"0123456789+-/%")) {
    std::shared_ptr<Sprite> sprite;
    ASSERT_TRUE(digits->TryGetSprite(c, sprite)) << static_cast<int>(c);
    EXPECT_GT(sprite->rect().x, x) << "cells in order along the texture";
    x = sprite->rect().x;
    EXPECT_EQ(sprite->rect().height, 16);
  }
  auto bar = AssetTraits<MSpriteAtlas>::Load("Atlases/HPBar");
  ASSERT_NE(bar, nullptr) << log_.Dump();
  ASSERT_NE(bar->Texture, nullptr);
  // Compares pointers: the main sprite is the very instance listed as "background".
  EXPECT_EQ(bar->GetMainSprite(), bar->GetSprite("background"));
  for (const char* part : {"background", "bar", "shield"}) {
    auto sprite = bar->GetSprite(part);
    ASSERT_NE(sprite, nullptr) << part;
    EXPECT_EQ(sprite->texture(), bar->Texture);
    EXPECT_EQ(sprite->border().x, 4);
  }
  // Checked last, so that it covers both loads.
  EXPECT_EQ(log_.CountOfType(LogType::Error), 0) << log_.Dump();
}

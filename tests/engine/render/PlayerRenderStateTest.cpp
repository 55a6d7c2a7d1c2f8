// Render state belongs to a player: two players in one process keep their own sorting layers,
// fonts and glyph atlases, shader registrations, world renderers and default UI material.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/loop/Player.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

std::unique_ptr<Player> MakePlayer() {
  PlayerSettings settings;
  settings.manualClock = true;
  settings.screenWidth = 8;
  settings.screenHeight = 8;
  return std::make_unique<Player>(settings);
}

// Runs `body` inside one frame of `player`, where it is the current player.
void InFrame(Player& player, const std::function<void()>& body) {
  const int id = player.AddFrameHook(FramePhase::Input, body);
  player.Step();
  player.RemoveFrameHook(id);
}

}  // namespace

TEST(PlayerRenderState, TwoPlayersDoNotSeeEachOthersRenderState) {
  testing_support::LogCapture log;
  auto first = MakePlayer();  // current until the second is made
  const int front = SortingLayer::Add("Front");
  EXPECT_EQ(front, 1);
  const std::shared_ptr<Font> firstFont = Font::defaultFont();
  ASSERT_TRUE(firstFont->hasFace()) << "the CJK font of scripts/setup is missing";
  firstFont->GetGlyph(U'载', 24);
  const int firstGlyphs = firstFont->rasterisedGlyphCount();
  auto firstShader = ShaderRegistry::Register("Test/OnlyFirst", nullptr);
  GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  const std::shared_ptr<Material> firstMaterial = Material::defaultUIMaterial();
  firstMaterial->SetColor(Color::red());

  auto second = MakePlayer();
  EXPECT_EQ(SortingLayer::NameToID("Front"), 0);
  EXPECT_EQ(SortingLayer::IDToName(front), "");
  EXPECT_EQ(SortingLayer::Add("Back"), 1);
  const std::shared_ptr<Font> secondFont = Font::defaultFont();
  EXPECT_NE(secondFont, firstFont);
  EXPECT_NE(secondFont->texture(), firstFont->texture());
  secondFont->GetGlyph(U'载', 24);
  secondFont->GetGlyph(U'入', 24);
  EXPECT_EQ(Shader::Find("Test/OnlyFirst"), nullptr);
  EXPECT_TRUE(ShaderRegistry::Unregister("UI/Default"));
  EXPECT_TRUE(Renderer::Sorted().empty());
  EXPECT_NE(Material::defaultUIMaterial(), firstMaterial);
  EXPECT_EQ(Material::defaultUIMaterial()->color(), Color::white());

  // The first player, in a frame of its own, sees only what it made.
  InFrame(*first, [&] {
    EXPECT_EQ(SortingLayer::NameToID("Front"), front);
    EXPECT_EQ(SortingLayer::NameToID("Back"), 0);
    EXPECT_EQ(Font::defaultFont(), firstFont);
    EXPECT_EQ(firstFont->rasterisedGlyphCount(), firstGlyphs);  // the second's glyphs went to its own atlas
    EXPECT_EQ(Shader::Find("Test/OnlyFirst"), firstShader);
    EXPECT_NE(Shader::Find("UI/Default"), nullptr);
    EXPECT_EQ(Renderer::Sorted().size(), 1u);
    EXPECT_EQ(Material::defaultUIMaterial(), firstMaterial);
  });
  EXPECT_EQ(Player::Current(), second.get());
  EXPECT_EQ(Shader::Find("UI/Default"), nullptr);
  EXPECT_EQ(log.CountOfType(LogType::Error), 0) << log.Dump();
}

TEST(PlayerRenderState, OutsideAPlayerOnlyTheBuiltInStateExists) {
  testing_support::LogCapture log;
  ASSERT_EQ(Player::Current(), nullptr);
  EXPECT_EQ(SortingLayer::IDToName(0), "Default");
  EXPECT_EQ(SortingLayer::Add("Front"), 0);
  EXPECT_TRUE(log.Contains("SortingLayer: no running player; layer 'Front' not added"));
  ShaderRegistry::Register("Test/Nowhere", nullptr);
  EXPECT_TRUE(log.Contains("ShaderRegistry: no running player; shader 'Test/Nowhere' not registered"));
  EXPECT_EQ(Shader::Find("Test/Nowhere"), nullptr);
  EXPECT_EQ(Shader::Find("UI/Default"), Shader::defaultUI());
  // Nothing made here is shared: each caller gets its own.
  EXPECT_NE(Font::defaultFont(), Font::defaultFont());
  EXPECT_NE(Material::defaultUIMaterial(), Material::defaultUIMaterial());
}

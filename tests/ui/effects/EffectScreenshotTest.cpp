// Screenshots by the player: an eye blink half closed, a glitch frame, and a ghost trail behind
// an image moving across the screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "EffectFixture.h"
#include "engine/render/EyeBlinkShader.h"
#include "engine/render/GlitchShader.h"
#include "engine/render/RenderSystem.h"
#include "ui/effects/EyeBlinkEffect.h"
#include "ui/effects/GlitchEffect.h"
#include "ui/effects/ImageGhost.h"

using namespace engine;

namespace {

class EffectScreenshotTest : public effects_test::EffectFixture {
 protected:
  EffectScreenshotTest() : EffectFixture(360, 640) {}
};

}  // namespace

TEST_F(EffectScreenshotTest, BlinkHalfClosed) {
  Frames(1);
  const Color32 centre = Pixel(180, 320);
  auto* blink = cameraObject->AddComponent<EyeBlinkEffect>();
  blink->_Material = MaterialOf(EyeBlinkShader::ShaderName);
  blink->LineWidth = 0.15f;
  blink->WaveScale = 3;
  blink->Play();  // writes the shape; the value is then held half way
  blink->StopAllCoroutines();
  blink->PointY = 0.55f;
  EXPECT_TRUE(std::filesystem::is_regular_file(Shoot("effects-blink-half-closed.png")));
  EXPECT_EQ(Pixel(180, 320), centre) << "the middle of the eye is open";
  EXPECT_EQ(Pixel(180, 2), Color32(0, 0, 0, 255)) << "the lids meet the edges";
  EXPECT_EQ(Pixel(180, 637), Color32(0, 0, 0, 255));
  EXPECT_EQ(Pixel(2, 320), Color32(0, 0, 0, 255)) << "the opening narrows to the sides";
}

TEST_F(EffectScreenshotTest, GlitchFrame) {
  Frames(1);
  const auto plain = ScreenPixels();
  auto* glitch = cameraObject->AddComponent<GlitchEffect>();
  glitch->GlitchMaterial = MaterialOf(GlitchShader::ShaderName);
  glitch->Intensity = 0.8f;
  glitch->ShowGlitchEffect(1000);
  Frames(1);
  EXPECT_TRUE(std::filesystem::is_regular_file(Shoot("effects-glitch.png")));
  EXPECT_NE(ScreenPixels(), plain);
}

TEST_F(EffectScreenshotTest, GhostTrailBehindAMovingImage) {
  clock().SetFrameStep(1.0 / 60.0);
  auto* canvas = MakeCanvas("Overlay");
  auto* stage = MakeBox("Stage", canvas, {0, 0}, {360, 640});
  auto* hero = MakeBox("Hero", stage, {-140, -200}, {60, 60});
  hero->AddComponent<Image>()->SetColor(Color(1, 0.75f, 0.2f, 1));
  auto* ghost = hero->AddComponent<ImageGhost>();
  // Along a rising arc: a ghost every 0.1 s that fades over 0.4 s.
  for (int f = 0; f < 40; ++f) {
    const float t = f / 39.0f;
    hero->transform()->SetLocalPosition({-140 + 280 * t, -200 + 400 * t * (2 - t), 0});
    Frames(1);
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(Shoot("effects-ghost-trail.png")));
  ASSERT_GE(ghost->ghosts().size(), 3u);
  // Older ghosts are fainter.
  for (std::size_t i = 1; i < ghost->ghosts().size(); ++i)
    EXPECT_LT(ghost->ghosts()[i - 1].m_CurValue, ghost->ghosts()[i].m_CurValue);
}

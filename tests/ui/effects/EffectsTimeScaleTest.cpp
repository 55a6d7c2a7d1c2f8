// With the game time scale at 0 no effect advances: the blink holds its value, the glitch's
// interval does not run out and the ghost trail neither grows nor fades.
#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "engine/loop/Time.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/EyeBlinkShader.h"
#include "engine/render/GlitchShader.h"
#include "ui/effects/EyeBlinkEffect.h"
#include "ui/effects/GlitchEffect.h"
#include "ui/effects/ImageGhost.h"

using namespace engine;

namespace {
class EffectsTimeScaleTest : public effects_test::EffectFixture {};
}  // namespace

TEST_F(EffectsTimeScaleTest, TimeScaleZeroFreezesEveryEffect) {
  clock().SetFrameStep(0.0625);
  Frames(2);
  auto* blink = cameraObject->AddComponent<EyeBlinkEffect>();
  blink->_Material = MaterialOf(EyeBlinkShader::ShaderName);
  blink->AniCur = AnimationCurve::Linear(0, 0, 1, 1);
  blink->AniValue = {0, 1};
  blink->DurationTime = 0.5f;
  auto* glitch = cameraObject->AddComponent<GlitchEffect>();
  glitch->GlitchMaterial = MaterialOf(GlitchShader::ShaderName);
  auto* canvas = MakeCanvas();
  auto* hero = MakeBox("Hero", canvas, {0, 0}, {4, 4});
  hero->AddComponent<Image>();
  auto* ghost = hero->AddComponent<ImageGhost>();
  ghost->m_CreateTime = 0.125f;
  ghost->m_DisableTime = 0.5f;
  Frames(3);  // one ghost, made in the third frame
  ASSERT_EQ(ghost->ghosts().size(), 1u);

  Time::SetTimeScale(0);
  Frames(1);  // so that the frame Play runs in has no elapsed time either
  blink->Play();
  glitch->ShowGlitchEffect(100);
  Frames(40);
  EXPECT_FLOAT_EQ(blink->PointY, 0.0f);
  EXPECT_TRUE(blink->enabled());
  EXPECT_FLOAT_EQ(glitch->currentIntensity(), 0.5f);
  ASSERT_EQ(ghost->ghosts().size(), 1u);
  EXPECT_FLOAT_EQ(ghost->ghosts()[0].m_CurValue, 1.0f);

  Time::SetTimeScale(1);
  Frames(1);
  EXPECT_FLOAT_EQ(blink->PointY, 0.125f);
  EXPECT_FLOAT_EQ(glitch->currentIntensity(), 0.5f);
  EXPECT_FLOAT_EQ(ghost->ghosts()[0].m_CurValue, 0.875f);
  Frames(8);
  EXPECT_FALSE(blink->enabled());
  EXPECT_EQ(glitch->currentIntensity(), 0.0f);
}

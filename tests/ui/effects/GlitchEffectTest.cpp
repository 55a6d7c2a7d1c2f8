// The timed glitch on the manual clock: the interval restarted by a second call, the plain copy
// when idle or without a material, and an interval cut off by deactivation.
#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "engine/render/GlitchShader.h"
#include "ui/effects/GlitchEffect.h"

using namespace engine;

namespace {

class GlitchEffectTest : public effects_test::EffectFixture {
 protected:
  GlitchEffectTest() {
    clock().SetFrameStep(0.05);
    Frames(2);
    plain = ScreenPixels();
    glitch = cameraObject->AddComponent<GlitchEffect>();
    glitch->GlitchMaterial = MaterialOf(GlitchShader::ShaderName);
  }
  // Steps frames until `seconds` of scaled time have passed since `start`.
  void StepTo(double start, double seconds) {
    while (Time::timeAsDouble() - start < seconds - 1e-9) Frames(1);
  }
  std::vector<Color32> plain;
  GlitchEffect* glitch = nullptr;
};

}  // namespace

TEST_F(GlitchEffectTest, IdleFramesAreAPlainCopy) {
  Frames(1);
  EXPECT_EQ(glitch->currentIntensity(), 0.0f);
  EXPECT_EQ(ScreenPixels(), plain);
}

TEST_F(GlitchEffectTest, ASecondCallRestartsTheInterval) {
  const double start = Time::timeAsDouble();
  glitch->ShowGlitchEffect(300);
  EXPECT_FLOAT_EQ(glitch->currentIntensity(), 0.5f);
  StepTo(start, 0.2);
  glitch->ShowGlitchEffect(300);
  for (double at : {0.25, 0.35, 0.45}) {
    StepTo(start, at);
    EXPECT_FLOAT_EQ(glitch->currentIntensity(), 0.5f) << at;
    EXPECT_FLOAT_EQ(glitch->GlitchMaterial->GetFloat("_Intensity"), 0.5f) << at;
    EXPECT_NE(ScreenPixels(), plain) << at;
  }
  StepTo(start, 0.55);
  EXPECT_EQ(glitch->currentIntensity(), 0.0f);
  EXPECT_EQ(ScreenPixels(), plain);
}

TEST_F(GlitchEffectTest, WithoutAMaterialTheFrameIsCopied) {
  glitch->GlitchMaterial = nullptr;
  glitch->ShowGlitchEffect(1000);
  Frames(2);
  EXPECT_FLOAT_EQ(glitch->currentIntensity(), 0.5f);
  EXPECT_EQ(ScreenPixels(), plain);
}

TEST_F(GlitchEffectTest, DeactivationEndsTheInterval) {
  glitch->ShowGlitchEffect(1000);
  Frames(2);
  EXPECT_NE(ScreenPixels(), plain);
  cameraObject->SetActive(false);
  Frames(1);
  cameraObject->SetActive(true);
  EXPECT_EQ(glitch->currentIntensity(), 0.0f);
  Frames(30);  // well past the second the interval had left
  EXPECT_EQ(ScreenPixels(), plain);
  glitch->ShowGlitchEffect(100);  // and it shows again on request
  Frames(1);
  EXPECT_NE(ScreenPixels(), plain);
}

// The eye-blink camera effect on the manual clock: the animation's values frame by frame, the
// material properties it writes, the pass-through without a material, and a run cut off by
// deactivation.
#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/EyeBlinkShader.h"
#include "ui/effects/EyeBlinkEffect.h"

using namespace engine;

namespace {

class EyeBlinkEffectTest : public effects_test::EffectFixture {
 protected:
  EyeBlinkEffectTest() {
    clock().SetFrameStep(0.25);
    Frames(2);  // the first frame has no elapsed time; from here each frame is 0.25 s
  }
  EyeBlinkEffect* AddBlink(bool withMaterial = true) {
    auto* blink = cameraObject->AddComponent<EyeBlinkEffect>();
    blink->AniCur = AnimationCurve::Linear(0, 0, 1, 1);
    blink->AniValue = {0, 10};
    blink->DurationTime = 1;
    if (withMaterial) blink->_Material = MaterialOf(EyeBlinkShader::ShaderName);
    return blink;
  }
};

}  // namespace

TEST_F(EyeBlinkEffectTest, PlayStepsPointYAlongTheCurveThenSwitchesOff) {
  EyeBlinkEffect* blink = AddBlink();
  blink->LineWidth = 0.3f;
  blink->WaveScale = 2;
  Material& material = *blink->_Material;
  blink->Play();
  EXPECT_FLOAT_EQ(material.GetFloat("_lineWidth"), 0.3f);
  EXPECT_FLOAT_EQ(material.GetFloat("_waveScale"), 2.0f);
  EXPECT_FLOAT_EQ(blink->PointY, 2.5f) << "the first step runs at once";
  for (float expected : {5.0f, 7.5f, 10.0f}) {
    Frames(1);
    EXPECT_FLOAT_EQ(blink->PointY, expected);
    EXPECT_FLOAT_EQ(material.GetFloat("_pointY"), expected) << "written by the frame's pass";
    EXPECT_TRUE(blink->enabled());
  }
  const auto open = ScreenPixels();
  Frames(1);
  EXPECT_FALSE(blink->enabled()) << "the animation ends by switching the component off";
  // Switched off, its pass no longer runs; at "_pointY" 10 the lids were already out of sight.
  EXPECT_EQ(ScreenPixels(), open);
  blink->SetEnabled(true);  // EnablePlay is off: nothing starts
  Frames(2);
  EXPECT_TRUE(blink->enabled());
  EXPECT_FLOAT_EQ(blink->PointY, 10.0f);
}

TEST_F(EyeBlinkEffectTest, PlayAgainRestartsFromTheStartValue) {
  EyeBlinkEffect* blink = AddBlink();
  blink->Play();
  Frames(1);
  EXPECT_FLOAT_EQ(blink->PointY, 5.0f);
  blink->Play();
  EXPECT_FLOAT_EQ(blink->PointY, 2.5f);
  Frames(3);
  EXPECT_FLOAT_EQ(blink->PointY, 10.0f);
  EXPECT_TRUE(blink->enabled()) << "one animation at a time: the first one's end does not count";
  Frames(1);
  EXPECT_FALSE(blink->enabled());
}

TEST_F(EyeBlinkEffectTest, WithoutAMaterialFramesPassUnchanged) {
  Frames(1);
  const auto plain = ScreenPixels();
  EyeBlinkEffect* blink = AddBlink(false);
  blink->PointY = 0;  // would close the lids entirely through the shader
  Frames(1);
  EXPECT_EQ(ScreenPixels(), plain);
  blink->Play();
  Frames(2);
  EXPECT_FLOAT_EQ(blink->PointY, 7.5f) << "the animation runs all the same";
  EXPECT_EQ(ScreenPixels(), plain);
}

TEST_F(EyeBlinkEffectTest, ClosedLidsDarkenTheFrameThroughTheMaterial) {
  Frames(1);
  const auto plain = ScreenPixels();
  EyeBlinkEffect* blink = AddBlink();
  blink->PointY = 0;
  Frames(1);
  for (const Color32& px : ScreenPixels()) EXPECT_EQ(px, Color32(0, 0, 0, 255));
  blink->PointY = 5;
  Frames(1);
  EXPECT_EQ(ScreenPixels(), plain);
}

TEST_F(EyeBlinkEffectTest, EnablePlayStartsOnEnableAndADeactivatedRunStartsAfresh) {
  EyeBlinkEffect* blink = AddBlink();
  blink->SetEnabled(false);
  blink->EnablePlay = true;
  blink->SetEnabled(true);
  EXPECT_FLOAT_EQ(blink->PointY, 2.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(blink->PointY, 5.0f);
  cameraObject->SetActive(false);
  Frames(3);
  cameraObject->SetActive(true);
  EXPECT_FLOAT_EQ(blink->PointY, 2.5f);
  Frames(3);
  EXPECT_FLOAT_EQ(blink->PointY, 10.0f);
  EXPECT_TRUE(blink->enabled());
  Frames(1);
  EXPECT_FALSE(blink->enabled());
}

TEST_F(EyeBlinkEffectTest, EndsAtOnceForADurationOfZeroOrNaN) {
  for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    EyeBlinkEffect* blink = AddBlink();
    blink->DurationTime = duration;
    blink->Play();
    EXPECT_FALSE(blink->enabled()) << duration;
    EXPECT_FLOAT_EQ(blink->PointY, 0.0f) << duration;
    Object::DestroyImmediate(blink);
  }
}

TEST_F(EyeBlinkEffectTest, CopyTakesCurveMaterialDurationAndValues) {
  EyeBlinkEffect* origin = AddBlink();
  origin->AniValue = {1, 3};
  origin->DurationTime = 2;
  origin->WaveScale = 9;
  auto* copy = cameraObject->AddComponent<EyeBlinkEffect>();
  copy->Copy(nullptr);
  EXPECT_EQ(copy->_Material, nullptr);
  copy->Copy(origin);
  EXPECT_EQ(copy->_Material, origin->_Material);
  EXPECT_EQ(copy->AniCur.keys(), origin->AniCur.keys());
  EXPECT_FLOAT_EQ(copy->DurationTime, 2.0f);
  EXPECT_EQ(copy->AniValue, Vector2(1, 3));
  EXPECT_FLOAT_EQ(copy->WaveScale, 1.65f) << "the shape stays the copy's own";
}

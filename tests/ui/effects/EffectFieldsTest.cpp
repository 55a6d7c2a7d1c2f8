// The effects' editor-set data read from a prefab: materials with their shader and floats, the
// blink's curve and values, and the trail's times.
#include <gtest/gtest.h>

#include "engine/render/EyeBlinkShader.h"
#include "engine/render/GlitchShader.h"
#include "engine/serialize/Prefab.h"
#include "support/PlayerFixture.h"
#include "ui/effects/EyeBlinkEffect.h"
#include "ui/effects/GlitchEffect.h"
#include "ui/effects/ImageGhost.h"

using namespace engine;

namespace {
class EffectFieldsTest : public testing_support::PlayerFixture {};
}  // namespace

TEST_F(EffectFieldsTest, EffectsReadTheirFieldsFromAPrefab) {
  const Prefab prefab("Effects", nlohmann::json::parse(R"({
    "name": "Effects", "transform": {"rect": {}},
    "components": [
      {"type": "EyeBlinkEffect", "fields": {
        "_Material": {"fields": {"shader": "Effects/EyeBlink", "floats": {"_lineWidth": 0.2}}},
        "WaveScale": 2, "LineWidth": 0.3, "EnablePlay": false, "DurationTime": 2,
        "AniCur": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1, "inTangent": 1}]},
        "AniValue": [0, 1.5]}},
      {"type": "GlitchEffect", "fields": {
        "GlitchMaterial": {"fields": {"shader": "Effects/Glitch"}}, "Intensity": 0.75}},
      {"type": "ImageGhost", "fields": {"m_CreateTime": 0.05, "m_DisableTime": 0.2}}]
  })"));
  GameObject* object = Instantiate(prefab);
  ASSERT_NE(object, nullptr);
  auto* blink = object->GetComponent<EyeBlinkEffect>();
  ASSERT_NE(blink, nullptr);
  ASSERT_NE(blink->_Material, nullptr);
  EXPECT_EQ(blink->_Material->shader()->name(), EyeBlinkShader::ShaderName);
  EXPECT_FLOAT_EQ(blink->_Material->GetFloat("_lineWidth"), 0.2f);
  EXPECT_FLOAT_EQ(blink->WaveScale, 2.0f);
  EXPECT_FLOAT_EQ(blink->DurationTime, 2.0f);
  ASSERT_EQ(blink->AniCur.length(), 2);
  EXPECT_EQ(blink->AniValue, Vector2(0, 1.5f));
  auto* glitch = object->GetComponent<GlitchEffect>();
  ASSERT_NE(glitch->GlitchMaterial, nullptr);
  EXPECT_EQ(glitch->GlitchMaterial->shader()->name(), GlitchShader::ShaderName);
  EXPECT_FLOAT_EQ(glitch->Intensity, 0.75f);
  auto* ghost = object->GetComponent<ImageGhost>();
  EXPECT_FLOAT_EQ(ghost->m_CreateTime, 0.05f);
  EXPECT_FLOAT_EQ(ghost->m_DisableTime, 0.2f);
}

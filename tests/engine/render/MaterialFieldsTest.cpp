// Materials set in prefab files: shader, floats and colours by name, kept apart per copy; and
// the Hermite animation curve.
#include <gtest/gtest.h>

#include "engine/render/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/serialize/Prefab.h"
#include "engine/ui/Image.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class MaterialFieldsTest : public testing_support::PlayerFixture {};

// The prefab covers the accepted spellings: infinity as a string, since JSON has no number for it,
// and colours either as an array, where a missing alpha becomes 1, or as an object with named
// channels.
TEST_F(MaterialFieldsTest, AGraphicsMaterialComesFromThePrefabAndEachCopyHasItsOwn) {
  const Prefab prefab("Glow", nlohmann::json::parse(R"({
    "name": "Glow", "transform": {"rect": {}},
    "components": [{"type": "Image", "fields": {"m_Material": {"fields": {
      "name": "GlowMat", "shader": "UI/Default",
      "floats": {"_Strength": 0.25, "_Speed": "Infinity"},
      "colors": {"_Color": [1, 0, 0], "_Tint": {"r": 0, "g": 0.5, "b": 1, "a": 0.5}}}}}}]
  })"));
  GameObject* a = Instantiate(prefab);
  ASSERT_NE(a, nullptr);
  auto* image = a->GetComponent<Image>();
  ASSERT_TRUE(image->hasOwnMaterial());
  const std::shared_ptr<Material> m = image->material();
  EXPECT_EQ(m->name(), "GlowMat");
  // The name resolves to the shared built-in shader, hence the comparison by pointer.
  EXPECT_EQ(m->shader(), Shader::defaultUI());
  EXPECT_EQ(m->GetFloat("_Strength"), 0.25f);
  EXPECT_TRUE(std::isinf(m->GetFloat("_Speed")));
  EXPECT_EQ(m->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(m->GetColor("_Tint"), Color(0, 0.5f, 1, 0.5f));

  m->SetFloat("_Strength", 0.75f);
  // Copying the live object takes the material's present state, so the copy starts at 0.75 and not
  // at the prefab's 0.25.
  GameObject* copy = Instantiate(a);
  const std::shared_ptr<Material> mc = copy->GetComponent<Image>()->material();
  EXPECT_NE(mc, m) << "a copy writes its own material";
  EXPECT_EQ(mc->GetFloat("_Strength"), 0.75f);
  EXPECT_EQ(mc->GetColor("_Tint"), Color(0, 0.5f, 1, 0.5f));
  mc->SetFloat("_Strength", 1);
  EXPECT_EQ(m->GetFloat("_Strength"), 0.75f);

  // An Image whose prefab gives no m_Material must not claim a material of its own.
  const Prefab plain("Plain", nlohmann::json::parse(R"({"name": "Plain", "components": [{"type": "Image"}]})"));
  EXPECT_FALSE(Instantiate(plain)->GetComponent<Image>()->hasOwnMaterial());
}

// Each case is valid JSON with one value of the wrong type: a word for a float, a number for a
// colour, an array for the table of floats. Parsing therefore succeeds and the refusal comes from
// Instantiate.
TEST_F(MaterialFieldsTest, AMaterialOfTheWrongShapeRefusesTheWholePrefab) {
  for (const char* fields :
       {R"({"floats": {"_Strength": "much"}})", R"({"colors": {"_Tint": 3}})", R"({"floats": [1, 2]})"}) {
    SCOPED_TRACE(fields);
    const Prefab prefab("Bad", nlohmann::json::parse(std::string(R"({"name": "Bad", "components": [{"type": "Image",
      "fields": {"m_Material": {"fields": )") + fields +
                                                     "}}}]}"));
    EXPECT_EQ(Instantiate(prefab), nullptr);
    EXPECT_TRUE(log_.Contains("Instantiate failed"));
    // A refused prefab must leave no half-built object in the scene, so the name a clone would
    // carry finds nothing.
    EXPECT_EQ(GameObject::Find("Bad(Clone)"), nullptr);
  }
}

TEST(AnimationCurveFields, KeysWithTangentsAreReadSortedAndClampedOutside) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
  EXPECT_EQ(c.Evaluate(0.5f), 0.5f);
  EXPECT_EQ(c.Evaluate(-3), 0);
  EXPECT_EQ(c.Evaluate(4), 1);
  // Hermite: value 0 to 1 with out/in tangents 0 is the smoothstep; tangent 3 at both ends overshoots.
  AnimationCurve flat{Keyframe(0, 0, 0, 0), Keyframe(1, 1, 0, 0)};
  // Smoothstep is 3t² - 2t³; at t = 0.25 that is 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6);
  AnimationCurve steep{Keyframe(0, 0, 3, 3), Keyframe(1, 1, 3, 3)};
  // The tangents add 3 * (t³ - 2t² + t) and 3 * (t³ - t²). At t = 0.25 the brackets are 0.140625
  // and -0.046875, so the result is 0.4375. The keys are 1 apart, so the tangents need no scaling
  // by the interval.
  EXPECT_NEAR(steep.Evaluate(0.25f), 0.15625f + 3 * (0.140625f - 0.046875f), 1e-5);
}

}  // namespace

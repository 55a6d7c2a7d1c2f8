// Objects of a loaded scene, kept ones and ones made before any scene; and Euler
// angles in their fixed order, read back in [0, 360).
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/scene/SceneMembership.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/Prefab.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class SceneMembershipTest : public testing_support::PlayerFixture {};

TEST_F(SceneMembershipTest, LiveObjectsBelongOnceASceneIsLoadedOrWhenKept) {
  GameObject* early = GameObject::Create("early");
  GameObject* kept = GameObject::Create("kept");
  GameObject::DontDestroyOnLoad(kept);
  EXPECT_FALSE(BelongsToLoadedScene(early)) << "no scene is loaded yet";
  EXPECT_TRUE(BelongsToLoadedScene(kept));
  EXPECT_FALSE(BelongsToLoadedScene(nullptr));

  ASSERT_TRUE(SceneLoader::LoadSceneFromJson(
      {{"name", "Main"}, {"objects", nlohmann::json::array({{{"name", "Root"}, {"children", {{{"name", "Leaf"}}}}}})}},
      "Main"));
  GameObject* leaf = GameObject::Find("Leaf");
  ASSERT_NE(leaf, nullptr);
  EXPECT_TRUE(BelongsToLoadedScene(leaf));
  EXPECT_TRUE(BelongsToLoadedScene(GameObject::Create("late")));
}

TEST(EulerAngles, FixedOrderZThenXThenYAndReadBackInRange) {
  // About the fixed axes: Z first, then X, then Y.
  const Quaternion q = Quaternion::Euler(90, 90, 0);
  const Vector3 v = q * Vector3{0, 0, 1};
  EXPECT_NEAR(v.x, 0, 1e-5);
  EXPECT_NEAR(v.y, -1, 1e-5);
  EXPECT_NEAR(v.z, 0, 1e-5);
  const Vector3 w = Quaternion::Euler(0, 90, 90) * Vector3{1, 0, 0};  // Z takes x to y, Y leaves y
  EXPECT_NEAR(w.y, 1, 1e-5);

  for (Vector3 in : {Vector3{10, 20, 30}, Vector3{-10, -20, -30}, Vector3{0, 0, -1e-6f}, Vector3{0, 370, 720},
                     Vector3{-0.0001f, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << in.x << ", " << in.y << ", " << in.z);
    const Vector3 e = Quaternion::Euler(in).eulerAngles();
    for (float a : {e.x, e.y, e.z}) {
      EXPECT_GE(a, 0);
      EXPECT_LT(a, 360);
    }
    const Quaternion back = Quaternion::Euler(e), orig = Quaternion::Euler(in);
    const float dot = back.x * orig.x + back.y * orig.y + back.z * orig.z + back.w * orig.w;
    EXPECT_NEAR(std::fabs(dot), 1, 1e-5) << "the same rotation";
  }
}

}  // namespace

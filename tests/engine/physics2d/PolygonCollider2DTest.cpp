// Polygon colliders as data: paths from a scene file, path 0 as the points, and refused indices.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Prefab.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

using Path = std::vector<Vector2>;

class PolygonCollider2DTest : public testing_support::PlayerFixture {};

TEST_F(PolygonCollider2DTest, ReadsPathsFromASceneAndServesPathZeroAsItsPoints) {
  // Two paths of different lengths, 3 and 4 points, so the total of 7 shows that both were read
  // and that points() returns only the first.
  const auto scene = nlohmann::json::parse(R"({"name": "Map", "objects": [
    {"name": "Zone", "components": [{"type": "PolygonCollider2D", "fields": {
      "m_Paths": [[[0, 0], [4, 0], [0, 3]], [[10, 10], [11, 10], [10, 11], [11, 11]]]}}]}]})");
  ASSERT_TRUE(SceneLoader::LoadSceneFromJson(scene, "Map")) << log_.Dump();
  auto* collider = GameObject::Find("Zone")->GetComponent<PolygonCollider2D>();
  ASSERT_NE(collider, nullptr);
  EXPECT_TRUE(collider->enabled());
  EXPECT_EQ(collider->pathCount(), 2);
  EXPECT_EQ(collider->GetTotalPointCount(), 7);
  EXPECT_EQ(collider->points(), (Path{{0, 0}, {4, 0}, {0, 3}}));

  // The new points differ from those in the scene, so a stale path 0 would show; path 1 must keep
  // its 4 points.
  collider->SetPath(0, Path{{1, 1}, {2, 2}, {3, 1}});
  EXPECT_EQ(collider->GetPath(0), (Path{{1, 1}, {2, 2}, {3, 1}}));
  EXPECT_EQ(collider->GetPath(1).size(), 4u) << "other paths stay";
  collider->SetEnabled(false);
  EXPECT_FALSE(collider->enabled());
}

TEST_F(PolygonCollider2DTest, IndicesOutsideThePathsChangeNothing) {
  auto* collider = GameObject::Create("Zone")->AddComponent<PolygonCollider2D>();
  EXPECT_EQ(collider->pathCount(), 0);
  EXPECT_TRUE(collider->points().empty());
  // With no paths even index 0 is out of range; -1 and 1 lie on either side of it.
  for (int index : {-1, 0, 1}) {
    SCOPED_TRACE(index);
    log_.Clear();
    collider->SetPath(index, Path{{1, 1}});
    EXPECT_TRUE(collider->GetPath(index).empty());
    // The log is cleared on each pass, so the two errors belong to this SetPath and GetPath pair.
    EXPECT_EQ(log_.CountOfType(LogType::Error), 2) << log_.Dump();
  }
  EXPECT_EQ(collider->pathCount(), 0);
  // A negative count leaves an empty collider empty.
  collider->SetPathCount(-2);
  EXPECT_EQ(collider->pathCount(), 0);

  // Unlike SetPath(0), which was refused above, SetPoints works on a collider without paths and
  // creates the first one.
  collider->SetPoints(Path{{0, 0}, {1, 0}, {0, 1}});
  EXPECT_EQ(collider->pathCount(), 1) << "setting the points makes path 0";
  EXPECT_EQ(collider->GetPath(0), collider->points());
}

}  // namespace

// Scene files: the current scene goes (persistent objects stay), the new one is built and woken;
// a bad file or name leaves the current scene as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SerializeTestTypes.h"
#include "engine/app/Resources.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/serialize/Prefab.h"
#include "support/PlayerFixture.h"

using namespace engine;
using namespace serialize_test;
using V = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary package folder, which MakeSettings hands to the player as the
// package to load from. The files a test writes are therefore the ones the loader sees.
class SceneLoaderTest : public testing_support::PlayerFixture {
 protected:
  SceneLoaderTest() {
    fs::create_directories(package_.path() / "Scenes");
    fs::create_directories(package_.path() / "Resources" / "UI");
    // package_ and the MakeSettings override are not usable while the base constructor runs, so
    // the player is started again here, with the folders already in place.
    RestartPlayer();
    // The journal is a global shared by the tests, so entries left from before are dropped.
    journal.clear();
  }
  PlayerSettings MakeSettings() override {
    PlayerSettings s = PlayerFixture::MakeSettings();
    s.packageDir = package_.path().string();
    return s;
  }
  void Write(const fs::path& relative, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line. The parent folder must already exist.
    std::ofstream(package_.path() / relative, std::ios::binary) << text;
  }
  testing_support::TempDir package_;
};

// Hero comes first yet refers to World/Ground, which is built later, so the reference can only be
// filled in once both objects exist.
constexpr const char* kLevel = R"({"name": "Level", "objects": [
  {"name": "Hero", "components": [{"type": "Peer", "fields": {"value": 1, "other": {"path": "World/Ground", "component": "Peer"}}}]},
  {"name": "World", "children": [{"name": "Ground", "components": [{"type": "Peer", "fields": {"value": 2}}]}]}
]})";

TEST_F(SceneLoaderTest, ReplacesTheSceneAndKeepsPersistentObjects) {
  GameObject* kept = GameObject::Create("Kept");
  kept->AddComponent<Peer>();
  GameObject::DontDestroyOnLoad(kept);
  GameObject::Create("Old")->AddComponent<Peer>();
  Write("Scenes/Level.scene.json", kLevel);
  journal.clear();

  ASSERT_TRUE(SceneLoader::LoadScene("Level")) << log_.Dump();
  // Hero's 2 is read through its reference to Ground, so Ground had its value before Hero woke.
  // Kept is absent: it was neither destroyed nor woken again.
  EXPECT_EQ(journal, (V{"Old:OnDestroy", "Hero:Awake(1,2)", "Hero:OnEnable", "Ground:Awake(2,-)", "Ground:OnEnable"}));
  EXPECT_EQ(player().world().activeSceneName(), "Level");
  EXPECT_EQ(GameObject::Find("Old"), nullptr);
  EXPECT_NE(GameObject::Find("Kept"), nullptr);
  EXPECT_NE(GameObject::Find("Hero"), nullptr);  // scene objects keep their names
  EXPECT_NE(GameObject::Find("World/Ground"), nullptr);
}

TEST_F(SceneLoaderTest, BadScenesLeaveTheCurrentSceneAlone) {
  GameObject::Create("Old")->AddComponent<Peer>();
  // A valid object precedes the bad one, so a loader that built objects into the scene while
  // reading would leave A behind and change the count.
  Write("Scenes/Broken.scene.json", R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}]})");
  Write("Scenes/NotJson.scene.json", "{objects: ");
  std::size_t objects = player().world().objectCount();
  journal.clear();
  struct Case {
    const char* name;
    const char* error;
  } cases[] = {{"Broken", "unknown component type 'Nope'"},
               {"NotJson", "not valid JSON"},
               {"Absent", "was not found"},
               {"../Scenes/Level", "not a scene name inside the package"},
               {"/etc/passwd", "not a scene name inside the package"}};
  for (const Case& c : cases) {
    // Without this, a message from an earlier case could satisfy a later one; the last two expect
    // the same text.
    log_.Clear();
    EXPECT_FALSE(SceneLoader::LoadScene(c.name)) << c.name;
    EXPECT_TRUE(log_.Contains(c.error)) << c.name << "\n" << log_.Dump();
    EXPECT_EQ(player().world().objectCount(), objects) << c.name;
  }
  EXPECT_TRUE(journal.empty());
  EXPECT_NE(GameObject::Find("Old"), nullptr);
}

TEST_F(SceneLoaderTest, PrefabResourcesInstantiate) {
  Write("Resources/UI/Button.prefab.json",
        R"({"name": "Button", "transform": {"rect": {"sizeDelta": [160, 40], "anchoredPosition": [0, -20]}},
            "components": [{"type": "Peer", "fields": {"value": 8}}]})");
  // The name is relative to Resources and omits the .prefab.json ending.
  auto prefab = Resources::LoadPrefab("UI/Button");
  ASSERT_TRUE(prefab);
  GameObject* a = Instantiate(*prefab);
  GameObject* b = Instantiate(*prefab);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  ASSERT_NE(a->rectTransform(), nullptr);
  EXPECT_EQ(a->rectTransform()->sizeDelta().x, 160);
  EXPECT_EQ(b->rectTransform()->anchoredPosition().y, -20);
  EXPECT_EQ(b->GetComponent<Peer>()->value, 8);
}

}  // namespace

#include "engine/serialize/Prefab.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Debug.h"
#include "engine/base/ErrorText.h"
#include "engine/base/FileRead.h"
#include "engine/base/RelativePath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/serialize/DocumentBuilder.h"
#include "engine/serialize/DocumentWriter.h"
#include "engine/serialize/SerializeError.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Builds one prefab document inside a batch; on any error destroys what it built, logs, and
// gives null. Creation callbacks run only after every field and reference is in place.
GameObject* BuildInstance(World& world, const json& document, const std::string& source, const LiveTable* live,
                          Transform* parent) {
  DocumentBuilder builder(world, DocumentBuilder::Kind::Prefab, source, live);
  world.BeginBatch();
  GameObject* root = nullptr;
  try {
    root = builder.BuildPrefab(document);
  } catch (...) {
    // Component code may throw anything; the batch must close and the half-built copy go.
    builder.Rollback();
    world.EndBatch({});
    Debug::LogError("Instantiate failed: " + CurrentErrorText());
    return nullptr;
  }
  root->SetName(root->name() + "(Clone)");
  // Parented last: the parent hears of one new child, and only once the build succeeded.
  if (parent) root->transform()->SetParent(parent, false);
  world.EndBatch({root});
  return root;
}

World* CurrentWorld(const char* what) {
  World* world = World::Current();
  if (!world) Debug::LogError(std::string(what) + " without a running player");
  return world;
}

}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  World* world = CurrentWorld("Instantiate");
  if (!world) return nullptr;
  return BuildInstance(*world, prefab.document(), "prefab '" + prefab.path() + "'", nullptr, parent);
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
  if (!original || original->IsDestroying()) {
    Debug::LogError("The Object you want to instantiate is null.");
    return nullptr;
  }
  World& world = original->world();
  LiveTable live;
  json document;
  try {
    document = DocumentWriter(live).Write(original);
  } catch (...) {
    // Field visitors are component code and may throw anything.
    Debug::LogError("Instantiate failed: '" + original->name() + "' cannot be copied: " + CurrentErrorText());
    return nullptr;
  }
  // Clones keep the original's world placement unless they are put under a parent.
  Vector3 position = original->transform()->position();
  Quaternion rotation = original->transform()->rotation();
  GameObject* copy = BuildInstance(world, document, "copy of '" + original->name() + "'", &live, parent);
  if (copy && !parent && original->transform()->parent()) {
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(rotation);
  }
  return copy;
}

bool SceneLoader::LoadScene(const std::string& path) {
  World* world = World::Current();
  if (!world) {
    Debug::LogError("LoadScene without a running player");
    return false;
  }
  if (!IsSafeRelativePath(path)) {
    Debug::LogError("Scene '" + path + "' couldn't be loaded: not a scene name inside the package");
    return false;
  }
  fs::path file = fs::path(world->host().PackageDir()) / "Scenes" / (path + ".scene.json");
  const FileRead read = ReadWholeFile(file);
  if (read.status == FileReadStatus::Missing) {
    Debug::LogError("Scene '" + path + "' couldn't be loaded because it was not found: " + file.string());
    return false;
  }
  if (!read) {
    Debug::LogError("Scene '" + path + "' couldn't be loaded: " + read.reason + ": " + file.string());
    return false;
  }
  json document = json::parse(read.bytes, nullptr, false);
  if (document.is_discarded()) {
    Debug::LogError("Scene '" + path + "' couldn't be loaded: the file is not valid JSON");
    return false;
  }
  return LoadSceneFromJson(document, path);
}

bool SceneLoader::LoadSceneFromJson(const json& document, std::string_view name) {
  World* world = CurrentWorld("LoadScene");
  if (!world) return false;
  std::string sceneName(name);
  if (sceneName.empty() && document.is_object() && document.contains("name") && document["name"].is_string())
    sceneName = document["name"].get<std::string>();
  std::string source = "scene '" + sceneName + "'";
  if (!document.is_object() || !document.contains("objects")) {
    Debug::LogError("LoadScene failed: " + source + ": the document must be an object with \"objects\"");
    return false;
  }
  // The current scene stays until the new one has been built without error.
  std::vector<Ptr<GameObject>> previous;
  for (GameObject* root : world->RootObjects())
    if (!root->isPersistent()) previous.emplace_back(root);

  DocumentBuilder builder(*world, DocumentBuilder::Kind::Scene, source);
  world->BeginBatch();
  try {
    builder.BuildScene(document["objects"]);
  } catch (...) {
    builder.Rollback();
    world->EndBatch({});
    Debug::LogError("LoadScene failed: " + CurrentErrorText());
    return false;
  }
  for (auto& old : previous)
    if (GameObject* go = old.get()) world->DestroyImmediate(go);
  world->SetActiveSceneName(sceneName);
  // Every root, not only the new ones: objects made by the old scene's destroy callbacks while
  // the batch was open wake too. Objects already awake are left alone.
  world->EndBatch(world->RootObjects());
  return true;
}

}  // namespace engine

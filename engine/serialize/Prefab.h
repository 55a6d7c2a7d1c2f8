#pragma once
// Scenes and prefabs as JSON documents, and instantiation of objects from them.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Transform;

// A parsed prefab document: one root object with its children and components.
class Prefab {
 public:
  Prefab(std::string path, nlohmann::json document) : path_(std::move(path)), document_(std::move(document)) {}
  const std::string& path() const { return path_; }
  const nlohmann::json& document() const { return document_; }

 private:
  std::string path_;
  nlohmann::json document_;
};

// Builds the prefab's objects under `parent` (or at the root), wakes them, returns the root;
// null with an error logged when the document is malformed (nothing is left half-built).
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// Clones a live object with its children, components and field values; references inside the
// copied hierarchy point at the copies, references outside stay as they are.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

class SceneLoader {
 public:
  // Unloads the current scene's objects (keeping persistent ones) and builds the scene file;
  // false with an error logged when the file is missing or malformed.
  static bool LoadScene(const std::string& path);
  static bool LoadSceneFromJson(const nlohmann::json& document, std::string_view name);
};

}  // namespace engine

#pragma once
// Builds live scene objects from prefab and scene documents, all or nothing: objects and
// components first, then every field (so references anywhere in the document resolve), with
// the world's creation callbacks held back until the caller ends the batch.
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serialize/JsonFieldReader.h"
#include "engine/serialize/LiveTable.h"

namespace engine {

class GameObject;
class World;
class Component;

class DocumentBuilder final : public ReadContext {
 public:
  enum class Kind { Prefab, Scene };
  // `source` names the document in error texts; `live` resolves {"external"} and {"shared"}.
  DocumentBuilder(World& world, Kind kind, std::string source, const LiveTable* live = nullptr);
  ~DocumentBuilder() override;
  DocumentBuilder(const DocumentBuilder&) = delete;
  DocumentBuilder& operator=(const DocumentBuilder&) = delete;

  // Build the objects of one prefab root, or of a scene's "objects" array, at the world's root.
  // They throw SerializeError (and leave what they built for Rollback).
  GameObject* BuildPrefab(const nlohmann::json& root);
  void BuildScene(const nlohmann::json& objects);
  // Destroys every object built so far; no callbacks have run on them.
  void Rollback();

  Object* ResolveReference(const nlohmann::json& node, std::string_view what) override;
  std::shared_ptr<void> ResolveSharedAsset(const nlohmann::json& node, std::string_view kind,
                                           std::string_view what) override;

 private:
  struct Built {
    GameObject* object;
    const nlohmann::json* node;
    std::string path;
  };
  struct PendingFields {
    Component* component;
    const nlohmann::json* fields;
    std::string where;
  };
  GameObject* BuildTree(const nlohmann::json& node, GameObject* parent, const std::string& parentPath,
                        const std::string& parentWhere, int depth);
  void ReadTransform(GameObject* object, const nlohmann::json& node, const std::string& where);
  void AddComponents(const Built& built);
  void ReadAllFields();
  void RegisterId(const nlohmann::json& node, Object* object, const std::string& where);
  GameObject* FindByPath(std::string_view path) const;

  World& world_;
  Kind kind_;
  std::string source_;
  const LiveTable* live_;
  std::vector<GameObject*> roots_;
  std::vector<Built> built_;
  std::vector<PendingFields> pending_;
  std::unordered_map<std::string, Object*> ids_;
};

}  // namespace engine

#pragma once
// Writes a live object with its children and components as a prefab document. Objects and
// components inside the hierarchy get document ids and references to them become {"id": ..};
// references to anything else and loaded assets go into a LiveTable, so that the document read
// back with that table reproduces the live state exactly (this is how cloning works). Used as a
// write context without Write, it puts every reference and asset into the table (field copies).
#include <nlohmann/json.hpp>

#include "engine/serialize/JsonFieldWriter.h"
#include "engine/serialize/LiveTable.h"

namespace engine {

class GameObject;

class DocumentWriter final : public WriteContext {
 public:
  explicit DocumentWriter(LiveTable& live) : live_(live) {}
  // Throws SerializeError when a component cannot be written.
  nlohmann::json Write(GameObject* root);

  nlohmann::json WriteReference(Object* target) override;
  nlohmann::json WriteAsset(const AssetSlot& slot) override;

 private:
  void AssignIds(GameObject* object);
  nlohmann::json WriteObject(GameObject* object);

  LiveTable& live_;
  std::unordered_map<const Object*, std::string> ids_;
};

}  // namespace engine

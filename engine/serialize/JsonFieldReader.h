#pragma once
// Reads editor-set fields from a JSON object into a component or struct (FieldVisitor that
// writes into the fields). Fields absent from the JSON keep their values; a value of the wrong
// shape raises SerializeError naming the field.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldVisitor.h"

namespace engine {

// Resolves the JSON forms of references and shared assets for a reader.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  // The object a reference node names ({"path": ..}, {"id": ..}, ...); throws SerializeError.
  virtual Object* ResolveReference(const nlohmann::json& node, std::string_view what) = 0;
  // The asset a {"shared": n} node names, for a slot of `kind`; throws SerializeError.
  virtual std::shared_ptr<void> ResolveSharedAsset(const nlohmann::json& node, std::string_view kind,
                                                   std::string_view what) = 0;
  // Owned objects by document id ({"$id": n} defines one, {"$ref": n} refers back to it).
  struct SharedObject {
    const std::type_info* type;
    std::shared_ptr<void> object;
  };
  std::unordered_map<std::int64_t, SharedObject> sharedObjects;
};

class JsonFieldReader final : public FieldVisitor {
 public:
  // `fields` must be a JSON object; `where` prefixes error texts ("Root/Child: Type").
  JsonFieldReader(const nlohmann::json& fields, ReadContext& context, std::string where);

  bool IsReading() const override { return true; }
  void Field(std::string_view name, bool& value) override;
  void Field(std::string_view name, std::int32_t& value) override;
  void Field(std::string_view name, std::int64_t& value) override;
  void Field(std::string_view name, std::uint32_t& value) override;
  void Field(std::string_view name, std::uint64_t& value) override;
  void Field(std::string_view name, float& value) override;
  void Field(std::string_view name, double& value) override;
  void Field(std::string_view name, std::string& value) override;
  void Field(std::string_view name, Vector2& value) override;
  void Field(std::string_view name, Vector3& value) override;
  void Field(std::string_view name, Vector4& value) override;
  void Field(std::string_view name, Color& value) override;
  void Field(std::string_view name, Rect& value) override;
  void Reference(std::string_view name, ReferenceSlot& slot) override;
  void Asset(std::string_view name, AssetSlot& slot) override;
  void List(std::string_view name, ListSlot& list) override;
  void Struct(std::string_view name, StructSlot& value) override;
  void Map(std::string_view name, MapSlot& map) override;
  void Owned(std::string_view name, OwnedSlot& slot) override;
  using FieldVisitor::Field;

 private:
  // The node of a field (the current node itself for list elements), null when absent.
  const nlohmann::json* Find(std::string_view name) const;
  std::string What(std::string_view name) const;
  template <class F>
  void Nested(std::string_view name, const nlohmann::json& node, F&& body);

  ReadContext& context_;
  std::vector<const nlohmann::json*> nodes_;
  std::string path_;
};

}  // namespace engine

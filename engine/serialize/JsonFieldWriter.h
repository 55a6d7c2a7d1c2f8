#pragma once
// Writes editor-set fields of a component or struct into a JSON object (FieldVisitor that reads
// the fields); the reverse of JsonFieldReader.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldVisitor.h"

namespace engine {

// Chooses the JSON forms of references and assets for a writer.
class WriteContext {
 public:
  virtual ~WriteContext() = default;
  virtual nlohmann::json WriteReference(Object* target) = 0;
  virtual nlohmann::json WriteAsset(const AssetSlot& slot) = 0;
  // Owned objects already written, by address, with the document id they were given.
  std::unordered_map<const void*, std::int64_t> sharedObjectIds;
};

class JsonFieldWriter final : public FieldVisitor {
 public:
  JsonFieldWriter(nlohmann::json& out, WriteContext& context);

  bool IsReading() const override { return false; }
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
  void Put(std::string_view name, nlohmann::json value);

  WriteContext& context_;
  std::vector<nlohmann::json*> nodes_;
};

}  // namespace engine

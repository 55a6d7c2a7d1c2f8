/*
 * Turns the fields presented by a visitor walk into a JSON tree. The top of nodes_ is the node
 * being filled, and finished values reach it through Put. Lists, structs, maps and owned objects
 * push a local node, let the slot visit its content with this same writer, pop, and then Put the
 * result into the parent. References and assets get their form from the context, whose id table
 * also lets an owned object be defined once and referred to later.
 */
#include "engine/serialize/JsonFieldWriter.h"

#include "engine/serialize/JsonValues.h"
#include "engine/serialize/SerializeError.h"

namespace engine {
namespace jv = json_values;
using nlohmann::json;

// An object passed in keeps its members and gains the written fields; anything else is replaced by
// {}. Only the address of `out` is kept, so it must outlive the writer.
JsonFieldWriter::JsonFieldWriter(json& out, WriteContext& context) : context_(context) {
  if (!out.is_object()) out = json::object();
  nodes_.push_back(&out);
}

void JsonFieldWriter::Put(std::string_view name, json value) {
  json& current = *nodes_.back();
  if (name.empty()) {
    current = std::move(value);  // a list element or map value: the node itself
  } else {
    // A fresh node is null, which nlohmann turns into an object on the first keyed write; an array
    // or scalar node would throw here.
    current[std::string(name)] = std::move(value);
  }
}

void JsonFieldWriter::Field(std::string_view name, bool& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, std::int32_t& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, std::int64_t& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, std::uint32_t& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, std::uint64_t& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, float& value) { Put(name, jv::FromFloat(value)); }
void JsonFieldWriter::Field(std::string_view name, double& value) { Put(name, jv::FromFloat(value)); }
void JsonFieldWriter::Field(std::string_view name, std::string& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, Vector2& value) { Put(name, jv::FromVector2(value)); }
void JsonFieldWriter::Field(std::string_view name, Vector3& value) { Put(name, jv::FromVector3(value)); }
void JsonFieldWriter::Field(std::string_view name, Vector4& value) { Put(name, jv::FromVector4(value)); }
void JsonFieldWriter::Field(std::string_view name, Color& value) { Put(name, jv::FromColor(value)); }
void JsonFieldWriter::Field(std::string_view name, Rect& value) { Put(name, jv::FromRect(value)); }

void JsonFieldWriter::Reference(std::string_view name, ReferenceSlot& slot) {
  Object* target = slot.Get();
  Put(name, target ? context_.WriteReference(target) : json(nullptr));
}

void JsonFieldWriter::Asset(std::string_view name, AssetSlot& slot) { Put(name, context_.WriteAsset(slot)); }

void JsonFieldWriter::List(std::string_view name, ListSlot& list) {
  json array = json::array();
  for (std::size_t i = 0; i < list.Size(); ++i) {
    json element;
    nodes_.push_back(&element);
    list.VisitElement(i, *this);
    nodes_.pop_back();
    // An element whose visit writes nothing is still appended, as null, so array positions match
    // list indexes.
    array.push_back(std::move(element));
  }
  Put(name, std::move(array));
}

void JsonFieldWriter::Struct(std::string_view name, StructSlot& value) {
  // Starts as {} rather than null, so a struct without fields is still written as an object.
  json object = json::object();
  nodes_.push_back(&object);
  value.Visit(*this);
  // Popped before Put, which writes to the top of the stack and would otherwise target this local
  // object instead of its parent.
  nodes_.pop_back();
  Put(name, std::move(object));
}

void JsonFieldWriter::Map(std::string_view name, MapSlot& map) {
  json object = json::object();
  for (const std::string& key : map.Keys()) {
    json value;
    nodes_.push_back(&value);
    map.VisitValue(key, *this);
    nodes_.pop_back();
    object[key] = std::move(value);
  }
  Put(name, std::move(object));
}

void JsonFieldWriter::Owned(std::string_view name, OwnedSlot& slot) {
  std::shared_ptr<void> object = slot.Get();
  if (!object) {
    Put(name, nullptr);
    return;
  }
  if (!slot.HoldsExactType())
    throw SerializeError(std::string(name) + ": holds an object of a type derived from " + slot.Type().name() +
                         ", which a copy would slice");
  auto& ids = context_.sharedObjectIds;
  if (auto it = ids.find(object.get()); it != ids.end()) {
    // The double braces make an object from one key and value; single braces would give a
    // two-element array.
    Put(name, json{{"$ref", it->second}});
    return;
  }
  // Numbered before its fields are written, so that a cycle back to it becomes a "$ref".
  std::int64_t id = static_cast<std::int64_t>(ids.size()) + 1;
  // Ids count up from 1 in order of first visit: with two objects in the table the next gets 3.
  // Erasing entries would let a number repeat.
  ids.emplace(object.get(), id);
  json fields = json::object();
  nodes_.push_back(&fields);
  slot.VisitObject(*this);
  nodes_.pop_back();
  Put(name, json{{"$id", id}, {"fields", std::move(fields)}});
}

}  // namespace engine

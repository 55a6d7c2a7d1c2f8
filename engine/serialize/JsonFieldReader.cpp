/*
 * Reads JSON into fields as an object's visitor asks for them by name. The top of nodes_ is the
 * JSON value being read and path_ is its place in the document for error texts; Nested moves both
 * one level down for lists, structs, maps and owned objects. References, shared assets and owned
 * objects with ids go through the ReadContext, which can outlive one reader. A field missing from
 * the JSON keeps the value it had.
 */
#include "engine/serialize/JsonFieldReader.h"

#include "engine/base/Debug.h"
#include "engine/serialize/JsonValues.h"
#include "engine/serialize/SerializeError.h"

namespace engine {
namespace jv = json_values;
using nlohmann::json;

// Keeps a pointer to `fields`, which must outlive the reader.
JsonFieldReader::JsonFieldReader(const json& fields, ReadContext& context, std::string where)
    : context_(context), path_(std::move(where)) {
  if (!fields.is_object()) throw SerializeError(path_ + ": \"fields\" must be an object");
  nodes_.push_back(&fields);
}

// An empty name means the current node itself, so a list element or map value that is a plain
// number or text can be read after Nested has stepped into it.
const json* JsonFieldReader::Find(std::string_view name) const {
  const json& current = *nodes_.back();
  if (name.empty()) return &current;
  if (!current.is_object()) return nullptr;
  auto it = current.find(name);
  return it == current.end() ? nullptr : &*it;
}

// With path_ "copy" and name "value" this gives "copy.value".
std::string JsonFieldReader::What(std::string_view name) const {
  if (name.empty()) return path_;
  return path_ + "." + std::string(name);
}

// Runs `body` with `node` as the current node. The old length of path_ is enough to restore it,
// because the body only appends to it.
template <class F>
void JsonFieldReader::Nested(std::string_view name, const json& node, F&& body) {
  std::size_t saved = path_.size();
  if (!name.empty()) path_ += "." + std::string(name);
  nodes_.push_back(&node);
  body();
  nodes_.pop_back();
  path_.resize(saved);
}

// This and the overloads below convert only when the key is present, so defaults set by the owning
// type survive. The full path goes along for the conversion's error.
void JsonFieldReader::Field(std::string_view name, bool& value) {
  if (const json* n = Find(name)) value = jv::ToBool(*n, What(name));
}
void JsonFieldReader::Field(std::string_view name, std::int32_t& value) {
  if (const json* n = Find(name)) value = jv::ToInt32(*n, What(name));
}
void JsonFieldReader::Field(std::string_view name, std::int64_t& value) {
  if (const json* n = Find(name)) value = jv::ToInt64(*n, What(name));
}
void JsonFieldReader::Field(std::string_view name, std::uint32_t& value) {
  if (const json* n = Find(name)) value = jv::ToUInt32(*n, What(name));
}
void JsonFieldReader::Field(std::string_view name, std::uint64_t& value) {
  if (const json* n = Find(name)) value = jv::ToUInt64(*n, What(name));
}
void JsonFieldReader::Field(std::string_view name, float& value) {
  if (const json* n = Find(name)) value = jv::ToFloat(*n, What(name));
}
void JsonFieldReader::Field(std::string_view name, double& value) {
  if (const json* n = Find(name)) value = jv::ToDouble(*n, What(name));
}
void JsonFieldReader::Field(std::string_view name, std::string& value) {
  const json* n = Find(name);
  if (!n) return;
  if (!n->is_string()) throw SerializeError(What(name) + ": expected a string");
  value = n->get<std::string>();
}
void JsonFieldReader::Field(std::string_view name, char16_t& value) {
  const json* n = Find(name);
  if (!n) return;
  if (!n->is_string()) throw SerializeError(What(name) + ": expected a string");
  // A key of several characters would otherwise be cut to its first one without a word.
  auto unit = SingleUtf16Unit(n->get_ref<const std::string&>());
  // A character outside the Basic Multilingual Plane takes two UTF-16 units and is refused too, as
  // char16_t holds one.
  if (!unit)
    throw SerializeError(What(name) + ": expected exactly one UTF-16 character, got '" + n->get<std::string>() + "'");
  value = *unit;
}
void JsonFieldReader::Field(std::string_view name, Vector2& value) {
  if (const json* n = Find(name)) value = jv::ToVector2(*n, What(name), value);
}
void JsonFieldReader::Field(std::string_view name, Vector3& value) {
  if (const json* n = Find(name)) value = jv::ToVector3(*n, What(name), value);
}
void JsonFieldReader::Field(std::string_view name, Vector4& value) {
  if (const json* n = Find(name)) value = jv::ToVector4(*n, What(name), value);
}
void JsonFieldReader::Field(std::string_view name, Color& value) {
  if (const json* n = Find(name)) value = jv::ToColor(*n, What(name));
}
void JsonFieldReader::Field(std::string_view name, Rect& value) {
  if (const json* n = Find(name)) value = jv::ToRect(*n, What(name));
}

void JsonFieldReader::Reference(std::string_view name, ReferenceSlot& slot) {
  const json* n = Find(name);
  if (!n) return;
  // An explicit null clears the reference, unlike a missing key, which keeps it.
  if (n->is_null()) {
    slot.Set(nullptr);
    return;
  }
  Object* target = context_.ResolveReference(*n, What(name));
  // The slot refuses a target of the wrong type by returning false. The target may be null here,
  // so the error text checks it before asking for a name.
  if (!slot.Set(target))
    throw SerializeError(What(name) + ": '" + (target ? target->name() : std::string()) +
                         "' does not fit a reference of type " + std::string(slot.ExpectedType()));
}

// Accepts null, a path to load, or {"shared": n} for an asset that is already loaded.
void JsonFieldReader::Asset(std::string_view name, AssetSlot& slot) {
  const json* n = Find(name);
  if (!n) return;
  if (n->is_null()) {
    slot.Clear();
  } else if (n->is_string()) {
    // In a scene or prefab a missing asset is not a malformed document: the field stays empty,
    // as a missing reference does in the editor, and the load goes on.
    const auto& path = n->get_ref<const std::string&>();
    const bool loaded = slot.Load(path);
    // A load can succeed with only a placeholder. A context that requires its assets treats that
    // as a failure, while others keep the placeholder.
    if (context_.AssetsRequired() && (!loaded || slot.IsPlaceholder())) {
      // Cleared before the throw so that the field is not left holding a placeholder.
      slot.Clear();
      throw SerializeError(What(name) + ": " + std::string(slot.Kind()) + " '" + path + "' could not be loaded");
    }
    if (!loaded) {
      Debug::LogError(What(name) + ": " + std::string(slot.Kind()) + " '" + path + "' could not be loaded");
      slot.Clear();
    }
  } else if (n->is_object() && n->contains("shared")) {
    slot.SetShared(context_.ResolveSharedAsset(*n, slot.Kind(), What(name)));
  } else {
    throw SerializeError(What(name) + ": expected an asset path or null");
  }
}

// The list takes the array's length first, so a shorter array drops surplus elements. Each element
// is then read in place under a name such as "SpriteList[2]".
void JsonFieldReader::List(std::string_view name, ListSlot& list) {
  const json* n = Find(name);
  if (!n) return;
  if (!n->is_array()) throw SerializeError(What(name) + ": expected an array");
  list.Resize(n->size());
  for (std::size_t i = 0; i < n->size(); ++i)
    Nested(std::string(name) + "[" + std::to_string(i) + "]", (*n)[i], [&] { list.VisitElement(i, *this); });
}

// Members missing from the object keep their values, as the struct is read in place.
void JsonFieldReader::Struct(std::string_view name, StructSlot& value) {
  const json* n = Find(name);
  if (!n) return;
  if (!n->is_object()) throw SerializeError(What(name) + ": expected an object");
  Nested(name, *n, [&] { value.Visit(*this); });
}

void JsonFieldReader::Map(std::string_view name, MapSlot& map) {
  const json* n = Find(name);
  if (!n) return;
  if (!n->is_object()) throw SerializeError(What(name) + ": expected an object");
  // Old entries go first, so the result holds only the document's keys instead of a merge.
  map.Clear();
  for (auto it = n->begin(); it != n->end(); ++it) {
    std::string key = it.key();
    bool ok = true;
    Nested(std::string(name) + "[" + key + "]", it.value(), [&] { ok = map.VisitValue(key, *this); });
    // JSON keys are text, so a map with another key type may be unable to convert one. Nested has
    // restored the path by now, and the error names the map and the key.
    if (!ok) throw SerializeError(What(name) + ": key '" + key + "' does not fit the map's key type");
  }
}

// Reads null, a "$ref" to an object read earlier, or a new object with an optional "$id". In
// {"$id": 1, "fields": {"Next": {"$ref": 1}}} the object ends up pointing to itself.
void JsonFieldReader::Owned(std::string_view name, OwnedSlot& slot) {
  const json* n = Find(name);
  if (!n) return;
  if (n->is_null()) {
    slot.Set(nullptr);
    return;
  }
  if (!n->is_object()) throw SerializeError(What(name) + ": expected an object or null");
  if (auto ref = n->find("$ref"); ref != n->end()) {
    // Only ids already registered are found, so the "$id" must be read before any "$ref" to it.
    auto found = context_.sharedObjects.find(jv::ToInt64(*ref, What(name)));
    if (found == context_.sharedObjects.end()) throw SerializeError(What(name) + ": unknown \"$ref\"");
    // The stored pointer is void, so the exact types must match before it is shared; a related
    // type is refused as well.
    if (*found->second.type != slot.Type())
      throw SerializeError(What(name) + ": \"$ref\" names an object of another type");
    slot.Set(found->second.object);
    return;
  }
  std::shared_ptr<void> created = slot.Create();
  if (auto id = n->find("$id"); id != n->end()) {
    // Registered before its fields are read, so that a cycle back to it resolves to it.
    auto [it, inserted] =
        context_.sharedObjects.emplace(jv::ToInt64(*id, What(name)), ReadContext::SharedObject{&slot.Type(), created});
    // A second object with the same number would make later "$ref" entries ambiguous.
    if (!inserted) throw SerializeError(What(name) + ": duplicate \"$id\"");
  }
  auto fields = n->find("fields");
  // Without "fields" the new object stays as Create made it.
  if (fields == n->end()) return;
  if (!fields->is_object()) throw SerializeError(What(name) + ": \"fields\" must be an object");
  Nested(name, *fields, [&] { slot.VisitObject(*this); });
}

}  // namespace engine

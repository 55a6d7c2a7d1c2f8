/*
 * Writes an object tree in two walks over the same hierarchy: AssignIds names every object and
 * component, then WriteObject produces the JSON. While a component's fields are visited, the
 * JsonFieldWriter calls back into WriteReference and WriteAsset, which consult ids_ and append to
 * the caller's live table. The table belongs with the document, as the numbers in it are positions
 * in that table.
 */
#include "engine/serialize/DocumentWriter.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/serialize/JsonValues.h"

namespace engine {
namespace jv = json_values;
using nlohmann::json;

// Ids come first because a field may point to an object written later; without its id that object
// would be taken for an external one.
json DocumentWriter::Write(GameObject* root) {
  AssignIds(root);
  return WriteObject(root);
}

// Objects and components share one counter: a root with one component and one child gives "o0",
// "c1" and "o2".
void DocumentWriter::AssignIds(GameObject* object) {
  ids_.emplace(object, "o" + std::to_string(ids_.size()));
  for (Component* c : object->components())
    if (c != object->transform() && !c->IsDestroying()) ids_.emplace(c, "c" + std::to_string(ids_.size()));
  for (Transform* child : object->transform()->children()) AssignIds(child->gameObject());
}

json DocumentWriter::WriteObject(GameObject* object) {
  json node = json::object();
  node["name"] = object->name();
  node["id"] = ids_.at(object);
  node["active"] = object->activeSelf();
  node["layer"] = object->layer();
  if (object->tag() != "Untagged") node["tag"] = object->tag();

  Transform* t = object->transform();
  json transform = json::object();
  transform["rotation"] = jv::FromVector3(t->localEulerAngles());
  transform["scale"] = jv::FromVector3(t->localScale());
  if (RectTransform* rt = object->rectTransform()) {
    transform["rect"] = {{"anchorMin", jv::FromVector2(rt->anchorMin())},
                         {"anchorMax", jv::FromVector2(rt->anchorMax())},
                         {"pivot", jv::FromVector2(rt->pivot())},
                         {"sizeDelta", jv::FromVector2(rt->sizeDelta())},
                         {"anchoredPosition", jv::FromVector3(rt->anchoredPosition3D())}};
  } else {
    transform["position"] = jv::FromVector3(t->localPosition());
  }
  node["transform"] = std::move(transform);

  json components = json::array();
  for (Component* c : object->components()) {
    // Must skip the same components as AssignIds, or the ids_.at below would throw.
    if (c == t || c->IsDestroying()) continue;
    json entry = json::object();
    entry["type"] = std::string(c->TypeName());
    entry["id"] = ids_.at(c);
    if (auto* behaviour = dynamic_cast<Behaviour*>(c)) entry["enabled"] = behaviour->enabled();
    json fields = json::object();
    JsonFieldWriter writer(fields, *this);
    c->VisitFields(writer);
    entry["fields"] = std::move(fields);
    components.push_back(std::move(entry));
  }
  node["components"] = std::move(components);

  json children = json::array();
  for (Transform* child : t->children()) children.push_back(WriteObject(child->gameObject()));
  node["children"] = std::move(children);
  return node;
}

// A transform is written as its object's id plus a component name. A target without an id is
// appended to the table, so the first one becomes {"external": 0}.
json DocumentWriter::WriteReference(Object* target) {
  if (auto* transform = dynamic_cast<Transform*>(target)) {
    if (auto it = ids_.find(transform->gameObject()); it != ids_.end())
      return {{"id", it->second}, {"component", std::string(transform->TypeName())}};
  }
  if (auto it = ids_.find(target); it != ids_.end()) return {{"id", it->second}};
  live_.objects.emplace_back(target);
  return {{"external", live_.objects.size() - 1}};
}

// A loaded asset is passed on by pointer, so reading it back needs no load. Otherwise the path is
// kept, or null when there is none.
json DocumentWriter::WriteAsset(const AssetSlot& slot) {
  if (std::shared_ptr<void> asset = slot.Shared()) {
    live_.assets.push_back({std::string(slot.Kind()), std::move(asset)});
    return {{"shared", live_.assets.size() - 1}};
  }
  std::string path = slot.Path();
  return path.empty() ? json(nullptr) : json(path);
}

}  // namespace engine

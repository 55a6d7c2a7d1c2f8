/*
 * Turns a parsed prefab or scene document into live objects in three passes. The first creates the
 * object tree with names, transforms and ids, the second adds components and queues their
 * "fields", and the third hands each queued entry to a JsonFieldReader, which calls back into
 * ResolveReference and ResolveSharedAsset. The queues keep pointers into the caller's JSON, so the
 * document must stay alive and unchanged until the build returns. A malformed document throws
 * SerializeError at once, and the caller is expected to call Rollback to remove the partial
 * result.
 */
#include "engine/serialize/DocumentBuilder.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/serialize/JsonValues.h"
#include "engine/serialize/SerializeError.h"

namespace engine {
namespace jv = json_values;
using nlohmann::json;

namespace {

// Deep enough for any real hierarchy; shallow enough that a hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 256;

// Null means the key is absent. A key whose value is JSON null still gives a pointer, so callers
// have to check the type of what they get.
const json* Member(const json& node, const char* key) {
  auto it = node.find(key);
  return it == node.end() ? nullptr : &*it;
}

}  // namespace

DocumentBuilder::DocumentBuilder(World& world, Kind kind, std::string source, const LiveTable* live)
    : world_(world), kind_(kind), source_(std::move(source)), live_(live) {}

DocumentBuilder::~DocumentBuilder() = default;

// The root is at depth 0 with no parent. Components of the whole tree are added before any field
// is read, so a field on the first object can refer to a component on the last one.
GameObject* DocumentBuilder::BuildPrefab(const json& root) {
  if (!root.is_object()) throw SerializeError(source_ + ": the document must be an object");
  GameObject* object = BuildTree(root, nullptr, "", "", 0);
  for (std::size_t i = 0; i < built_.size(); ++i) AddComponents(built_[i]);
  ReadAllFields();
  return object;
}

void DocumentBuilder::BuildScene(const json& objects) {
  if (!objects.is_array()) throw SerializeError(source_ + ": \"objects\" must be an array");
  // Roots are built in array order, and roots_ keeps that order for FindByPath.
  for (const json& node : objects) {
    if (!node.is_object()) throw SerializeError(source_ + ": every scene object must be an object");
    BuildTree(node, nullptr, "", "", 0);
  }
  for (std::size_t i = 0; i < built_.size(); ++i) AddComponents(built_[i]);
  ReadAllFields();
}

// Only roots need destroying, since every other object was attached below one as soon as it was
// created. The lists are cleared because their pointers would dangle afterwards.
void DocumentBuilder::Rollback() {
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) world_.DestroyImmediate(*it);
  roots_.clear();
  built_.clear();
  pending_.clear();
  ids_.clear();
}

// Creates one object, then recurses into its children, so built_ lists parents before their
// children. The `where` text grows with the depth for error messages: with source "ui.json", root
// "Panel" and child "Row" it is "ui.json: Panel/Row".
GameObject* DocumentBuilder::BuildTree(const json& node, GameObject* parent, const std::string& parentPath,
                                       const std::string& parentWhere, int depth) {
  // The root counts as depth 0, so depth 256 is still accepted and 257 throws.
  if (depth > kMaxDepth) throw SerializeError(source_ + ": objects nested deeper than " + std::to_string(kMaxDepth));
  const json* name = Member(node, "name");
  if (!name || !name->is_string()) throw SerializeError(source_ + ": an object without a \"name\" text");
  const std::string& ownName = name->get_ref<const std::string&>();
  // The path within the document: a prefab's root is "" and its children are relative to it;
  // a scene's paths start at one of its root objects.
  std::string docPath = !parent ? (kind_ == Kind::Prefab ? std::string() : ownName)
                                : (parentPath.empty() ? ownName : parentPath + "/" + ownName);
  std::string where = parent ? parentWhere + "/" + ownName : source_ + ": " + ownName;
  const json* transform = Member(node, "transform");
  if (transform && !transform->is_object()) throw SerializeError(where + ": \"transform\" must be an object");
  // Decided before the object exists, because the kind of transform is chosen at creation.
  // ReadTransform relies on this when it asks for rectTransform().
  bool rect = transform && transform->contains("rect");

  GameObject* object = world_.CreateGameObject(name->get<std::string>(), rect);
  if (parent) {
    object->transform()->SetParent(parent->transform(), false);
  } else {
    // Recorded before the next check can throw, otherwise Rollback would not find this object.
    roots_.push_back(object);
  }
  built_.push_back({object, &node, where});
  RegisterId(node, object, where);

  // The keys from here on are optional; a missing one leaves the value the object was created
  // with.
  if (const json* layer = Member(node, "layer")) {
    int value = jv::ToInt32(*layer, where + ": \"layer\"");
    if (value < 0 || value > 31) throw SerializeError(where + ": \"layer\" must be 0 to 31");
    object->SetLayer(value);
  }
  if (const json* tag = Member(node, "tag")) {
    if (!tag->is_string()) throw SerializeError(where + ": \"tag\" must be a text");
    object->SetTag(tag->get<std::string>());
  }
  if (transform) ReadTransform(object, *transform, where);
  // Applied to this object before its children are created.
  if (const json* active = Member(node, "active")) object->SetActive(jv::ToBool(*active, where + ": \"active\""));

  if (const json* children = Member(node, "children")) {
    if (!children->is_array()) throw SerializeError(where + ": \"children\" must be an array");
    for (const json& child : *children) {
      if (!child.is_object()) throw SerializeError(where + ": every child must be an object");
      BuildTree(child, object, docPath, where, depth + 1);
    }
  }
  return object;
}

// Sets only what the node names. With a "rect" the place comes from "anchoredPosition" and a
// "position" key is not looked at; without one, "position" is used and the function ends early.
void DocumentBuilder::ReadTransform(GameObject* object, const json& node, const std::string& where) {
  Transform* t = object->transform();
  if (const json* rotation = Member(node, "rotation"))
    t->SetLocalEulerAngles(jv::ToVector3(*rotation, where + ": rotation"));
  if (const json* scale = Member(node, "scale")) t->SetLocalScale(jv::ToVector3(*scale, where + ": scale", {1, 1, 1}));
  const json* rect = Member(node, "rect");
  if (!rect) {
    if (const json* position = Member(node, "position"))
      t->SetLocalPosition(jv::ToVector3(*position, where + ": position"));
    return;
  }
  if (!rect->is_object()) throw SerializeError(where + ": \"rect\" must be an object");
  RectTransform* rt = object->rectTransform();
  if (const json* v = Member(*rect, "anchorMin")) rt->SetAnchorMin(jv::ToVector2(*v, where + ": anchorMin"));
  if (const json* v = Member(*rect, "anchorMax")) rt->SetAnchorMax(jv::ToVector2(*v, where + ": anchorMax"));
  if (const json* v = Member(*rect, "pivot")) rt->SetPivot(jv::ToVector2(*v, where + ": pivot"));
  if (const json* v = Member(*rect, "sizeDelta")) rt->SetSizeDelta(jv::ToVector2(*v, where + ": sizeDelta"));
  if (const json* v = Member(*rect, "anchoredPosition")) {
    // Three numbers such as [10, 20, 5] also set the depth, here 5. Any other form goes to the
    // two-number conversion, which reports it if it does not fit.
    if (v->is_array() && v->size() == 3) {
      rt->SetAnchoredPosition3D(jv::ToVector3(*v, where + ": anchoredPosition"));
    } else {
      rt->SetAnchoredPosition(jv::ToVector2(*v, where + ": anchoredPosition"));
    }
  }
}

// Adds the components in document order but reads none of their fields: those may refer to objects
// or components that are not there yet.
void DocumentBuilder::AddComponents(const Built& built) {
  const json* components = Member(*built.node, "components");
  if (!components) return;
  if (!components->is_array()) throw SerializeError(built.path + ": \"components\" must be an array");
  for (const json& entry : *components) {
    if (!entry.is_object()) throw SerializeError(built.path + ": every component must be an object");
    const json* type = Member(entry, "type");
    if (!type || !type->is_string()) throw SerializeError(built.path + ": a component without a \"type\" text");
    const std::string& typeName = type->get_ref<const std::string&>();
    std::string where = built.path + ": " + typeName;
    // Each object already has its transform from BuildTree, so an entry of either type is refused
    // instead of describing it twice.
    if (typeName == "Transform" || typeName == "RectTransform")
      throw SerializeError(where + ": the transform is described by \"transform\", not as a component");
    // Asked separately so that a misspelt type gives a different error from a known type that
    // could not be added.
    if (!ComponentRegistry::Has(typeName)) throw SerializeError(where + ": unknown component type '" + typeName + "'");
    Component* component = built.object->AddComponent(typeName);
    if (!component) throw SerializeError(where + ": the component could not be added");
    RegisterId(entry, component, where);
    if (const json* enabled = Member(entry, "enabled")) {
      bool value = jv::ToBool(*enabled, where + ": \"enabled\"");
      // The value is checked for every component but has an effect only on a Behaviour, as other
      // components have no enabled state to set here.
      if (auto* behaviour = dynamic_cast<Behaviour*>(component)) behaviour->SetEnabled(value);
    }
    if (const json* fields = Member(entry, "fields")) {
      if (!fields->is_object()) throw SerializeError(where + ": \"fields\" must be an object");
      pending_.push_back({component, fields, where});
    }
  }
}

// The builder itself is the read context of every reader, so the sharedObjects table spans the
// document: an owned object given an "$id" in one component can be named by "$ref" in a component
// read later.
void DocumentBuilder::ReadAllFields() {
  for (const PendingFields& p : pending_) {
    JsonFieldReader reader(*p.fields, *this, p.where);
    p.component->VisitFields(reader);
  }
}

// Objects and components share one id space, so a component cannot reuse an object's id. An absent
// id is fine; the node can then be reached only by path.
void DocumentBuilder::RegisterId(const json& node, Object* object, const std::string& where) {
  const json* id = Member(node, "id");
  if (!id) return;
  if (!id->is_string() || id->get_ref<const std::string&>().empty())
    throw SerializeError(where + ": \"id\" must be a non-empty text");
  if (!ids_.emplace(id->get<std::string>(), object).second)
    throw SerializeError(where + ": duplicate id '" + id->get<std::string>() + "'");
}

// A prefab path is relative to its root, and "" is the root itself. A scene path starts with the
// name of a root.
GameObject* DocumentBuilder::FindByPath(std::string_view path) const {
  if (kind_ == Kind::Prefab) {
    if (roots_.empty()) return nullptr;
    if (path.empty()) return roots_.front();
    Transform* t = roots_.front()->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  // For "UI/Menu" this is "UI", and the search goes on with the text after the slash, "Menu". A
  // path without a slash is taken whole.
  std::string_view first = path.substr(0, path.find('/'));
  // Roots may share a name, so when one "UI" has no "Menu" below it the next "UI" is tried.
  for (GameObject* root : roots_) {
    if (root->name() != first) continue;
    if (first.size() == path.size()) return root;
    if (Transform* t = root->transform()->Find(path.substr(first.size() + 1))) return t->gameObject();
  }
  return nullptr;
}

// Runs while fields are read, when all objects and components exist. "external" is looked at
// first, then "id", then "path"; "component" then narrows an id or path result to a component of
// that object.
Object* DocumentBuilder::ResolveReference(const json& node, std::string_view what) {
  std::string at(what);
  if (!node.is_object()) throw SerializeError(at + ": a reference must be null or an object");
  if (const json* external = Member(node, "external")) {
    std::uint64_t index = jv::ToUInt64(*external, at);
    // The index is checked before use, since it comes from the document. Without a live table each
    // "external" is refused.
    if (!live_ || index >= live_->objects.size())
      throw SerializeError(at + ": references outside the document exist only in copies of live objects");
    Object* target = live_->objects[index].get();
    if (!target) throw SerializeError(at + ": the referenced object is gone");
    return target;
  }
  Object* target = nullptr;
  if (const json* id = Member(node, "id")) {
    if (!id->is_string()) throw SerializeError(at + ": \"id\" must be a text");
    auto it = ids_.find(id->get<std::string>());
    if (it == ids_.end()) throw SerializeError(at + ": no object or component has id '" + id->get<std::string>() + "'");
    target = it->second;
  } else if (const json* path = Member(node, "path")) {
    if (!path->is_string()) throw SerializeError(at + ": \"path\" must be a text");
    target = FindByPath(path->get_ref<const std::string&>());
    if (!target) throw SerializeError(at + ": no object at path '" + path->get<std::string>() + "'");
  } else {
    throw SerializeError(at + ": a reference needs \"path\" or \"id\"");
  }
  // DocumentWriter refers to a transform this way, as transforms get no id of their own: {"id":
  // "o0", "component": "Transform"}.
  if (const json* component = Member(node, "component")) {
    if (!component->is_string()) throw SerializeError(at + ": \"component\" must be a text");
    auto* object = dynamic_cast<GameObject*>(target);
    if (!object) throw SerializeError(at + ": \"component\" needs a reference to an object");
    Component* found = object->GetComponent(component->get_ref<const std::string&>());
    if (!found)
      throw SerializeError(at + ": '" + object->name() + "' has no component '" + component->get<std::string>() + "'");
    target = found;
  }
  return target;
}

// Expects a node that has "shared", which JsonFieldReader::Asset checks before calling.
std::shared_ptr<void> DocumentBuilder::ResolveSharedAsset(const json& node, std::string_view kind,
                                                          std::string_view what) {
  std::string at(what);
  std::uint64_t index = jv::ToUInt64(node.at("shared"), at);
  if (!live_ || index >= live_->assets.size())
    throw SerializeError(at + ": shared assets exist only in copies of live objects");
  const auto& entry = live_->assets[index];
  // The pointer is handed out as void, so this comparison is what keeps an asset from reaching a
  // field of another kind.
  if (entry.kind != kind)
    throw SerializeError(at + ": the shared asset is a " + entry.kind + ", not a " + std::string(kind));
  return entry.asset;
}

}  // namespace engine

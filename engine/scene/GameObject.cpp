/*
 * Owns a scene object's components and reports attachment, activation and persistence changes to
 * its World. The static creators and Find work on the current world and give null when there is
 * none. Components added here enter through AttachComponent, except a rectangle transform, which
 * replaces the existing transform in its own slot. Walks that run script callbacks use Ptr lists,
 * because a callback may destroy components still ahead in the walk.
 */
#include "engine/scene/GameObject.h"

#include "engine/base/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"

namespace engine {

// transform_ is still null after construction, so a transform must be attached before calls that
// follow it, such as isPersistent or Descendants.
GameObject::GameObject(World& world, std::string name) : Object(std::move(name)), world_(&world) {}

GameObject::~GameObject() {
  // Components go in reverse order of addition; the transform, added first, goes last.
  while (!components_.empty()) components_.pop_back();
}

namespace {
GameObject* CreateInCurrentWorld(std::string name, bool rectTransform) {
  World* w = World::Current();
  if (!w) {
    Debug::LogError("GameObject created without a running player");
    return nullptr;
  }
  return w->CreateGameObject(std::move(name), rectTransform);
}
}  // namespace

GameObject* GameObject::Create(std::string name) { return CreateInCurrentWorld(std::move(name), false); }

GameObject* GameObject::CreateWithRect(std::string name) { return CreateInCurrentWorld(std::move(name), true); }

GameObject* GameObject::Find(std::string_view name) {
  World* w = World::Current();
  return w ? w->Find(name) : nullptr;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (object) object->world().SetPersistent(object);
}

// Only the root's flag counts: a child of a kept root is kept too, and stops being so when moved
// under a root that is not.
bool GameObject::isPersistent() const {
  const GameObject* root = transform_->root()->gameObject();
  return root->persistent_;
}

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->RefreshActivation(this);
}

// The owner is set before the world hears of the component, so code run from OnComponentAttached
// can already reach the object and find the component in its list.
void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  world_->OnComponentAttached(raw);
}

Component* GameObject::AddComponent(std::string_view typeName) {
  if (typeName == "RectTransform") return EnsureRectTransform();
  if (typeName == "Transform") return transform_;
  std::unique_ptr<Component> c = ComponentRegistry::Create(typeName);
  if (!c) {
    Debug::LogError("Can't add component: unknown type '" + std::string(typeName) + "'");
    return nullptr;
  }
  Component* raw = c.get();
  AttachComponent(std::move(c));
  return raw;
}

RectTransform* GameObject::EnsureRectTransform() {
  if (auto* rt = rectTransform()) return rt;
  // Swap the plain transform for a rectangle transform in place, keeping the hierarchy.
  auto rect = std::make_unique<RectTransform>();
  Transform* old = transform_;
  // The replacement does not pass through AttachComponent, so its owner and awoken state are set
  // by hand.
  rect->gameObject_ = this;
  rect->awoken_ = true;
  rect->localPosition_ = old->localPosition_;
  rect->localRotation_ = old->localRotation_;
  rect->localScale_ = old->localScale_;
  rect->parent_ = old->parent_;
  rect->children_ = old->children_;
  for (Transform* child : rect->children_) child->parent_ = rect.get();
  if (old->parent_)
    for (Transform*& sibling : old->parent_->children_)
      if (sibling == old) sibling = rect.get();
  RectTransform* raw = rect.get();
  // This assignment deletes the old transform, so its values and the links from parent and
  // children must have been moved over already. Raw pointers to it kept elsewhere dangle
  // afterwards.
  for (auto& c : components_)
    if (c.get() == old) c = std::move(rect);
  transform_ = raw;
  return raw;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  for (auto& c : components_)
    if (!c->IsDestroying() && ComponentRegistry::IsA(*c, typeName)) return c.get();
  return nullptr;
}

std::vector<Component*> GameObject::components() const {
  std::vector<Component*> out;
  out.reserve(components_.size());
  for (auto& c : components_) out.push_back(c.get());
  return out;
}

std::vector<Ptr<Component>> GameObject::ComponentRefs() const {
  std::vector<Ptr<Component>> out;
  out.reserve(components_.size());
  for (auto& c : components_) out.emplace_back(c.get());
  return out;
}

void GameObject::AppendComponentRefs(std::vector<Ptr<Component>>& out) const {
  for (auto& c : components_) out.emplace_back(c.get());
}

void GameObject::AppendBehaviours(std::vector<Ptr<MonoBehaviour>>& out) const {
  for (auto& c : components_)
    if (auto* mb = dynamic_cast<MonoBehaviour*>(c.get())) out.emplace_back(mb);
}

// A component destroyed by an earlier receiver reads as null here and is skipped. The inner call
// passes required as false, since absence is judged once for the whole object, after the walk.
bool GameObject::SendMessage(std::string_view method, const std::string& argument, bool required) {
  bool found = false;
  for (const Ptr<Component>& c : ComponentRefs()) {
    auto* mb = dynamic_cast<MonoBehaviour*>(c.get());
    if (mb && mb->HasMethod(method)) {
      found = true;
      mb->SendMessage(method, argument, false);
    }
  }
  if (!found && required) Debug::LogError("SendMessage " + std::string(method) + " has no receiver!");
  return found;
}

// Depth-first, parents before children. Children are pushed in reverse so that the first is popped
// first: a root with children A and B, where A holds A1, gives root, A, A1, B.
std::vector<GameObject*> GameObject::Descendants(bool includeSelf) const {
  std::vector<GameObject*> out;
  std::vector<const Transform*> stack{transform_};
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    if (t != transform_ || includeSelf) out.push_back(t->gameObject());
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  return out;
}

}  // namespace engine

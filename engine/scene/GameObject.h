#pragma once
// Scene objects: name, layer, tag, active flag, a transform, and the components they own.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FrameCallbackTables.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Object.h"

namespace engine {

class World;
class Transform;
class RectTransform;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  // A new object at the root of the current world, with a plain or a rectangle transform.
  static GameObject* Create(std::string name = "New Game Object");
  static GameObject* CreateWithRect(std::string name);
  // The first active object of that name, in creation order; null when none.
  static GameObject* Find(std::string_view name);
  // Keeps a root object (and its children) when another scene is loaded.
  static void DontDestroyOnLoad(GameObject* object);

  World& world() const { return *world_; }
  Transform* transform() const { return transform_; }
  RectTransform* rectTransform() const;
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isPersistent() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    if constexpr (std::is_same_v<T, RectTransform>) {
      return EnsureRectTransform();
    } else {
      auto component = std::make_unique<T>(std::forward<Args>(args)...);
      T* raw = component.get();
      if constexpr (std::is_base_of_v<MonoBehaviour, T>)
        static_cast<MonoBehaviour&>(*raw).frameCallbacks_ = FrameCallbackTableOf<T>();
      AttachComponent(std::move(component));
      return raw;
    }
  }
  // Adds a component by its registry name; null (and an error log) for an unknown name.
  Component* AddComponent(std::string_view typeName);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponent(std::string_view typeName) const;
  std::vector<Component*> components() const;
  // The components as weak references, for walks whose callbacks may destroy some of them.
  std::vector<Ptr<Component>> ComponentRefs() const;
  // The same references appended to a list the caller keeps (no list of its own per call).
  void AppendComponentRefs(std::vector<Ptr<Component>>& out) const;
  // The script components, appended the same way.
  void AppendBehaviours(std::vector<Ptr<MonoBehaviour>>& out) const;

  // Calls a method registered by name on every script component of this object.
  bool SendMessage(std::string_view method, const std::string& argument = {}, bool required = true);

 private:
  friend class World;
  friend class Transform;
  GameObject(World& world, std::string name);
  void AttachComponent(std::unique_ptr<Component> component);
  RectTransform* EnsureRectTransform();
  std::vector<GameObject*> Descendants(bool includeSelf) const;

  World* world_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  int layer_ = 0;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
};

}  // namespace engine

#include "engine/scene/GameObject.inl"

#pragma once
// Components live on scene objects; Behaviour adds the enabled flag.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;

class Component : public Object {
 public:
  Component() = default;
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  // A component is named after its object, as in the engine's editor.
  const std::string& name() const override;
  void SetName(std::string name) override;

  // The registry name used by scene files; every concrete component overrides it.
  virtual std::string_view TypeName() const = 0;
  // Editor-set fields, declared once: the scene loader, cloning and tests visit them.
  virtual void VisitFields(FieldVisitor&) {}

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  bool TryGetComponent(T*& out) const {
    return (out = GetComponent<T>()) != nullptr;
  }
  bool CompareTag(std::string_view tag) const;

 protected:
  friend class GameObject;
  friend class World;
  friend class Transform;
  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
};

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

 protected:
  friend class World;
  bool enabled_ = true;
};

}  // namespace engine

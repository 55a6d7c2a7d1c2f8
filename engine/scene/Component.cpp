/*
 * Forwards a component's name, tag and transform queries to its object, with a fallback while
 * gameObject_ is null, and reports enabled changes to the world.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string empty;
  return gameObject_ ? gameObject_->name() : empty;
}

void Component::SetName(std::string name) {
  if (gameObject_) gameObject_->SetName(std::move(name));
}

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (gameObject_) gameObject_->world().OnBehaviourEnabledChanged(this, value);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

}  // namespace engine

#pragma once
// Whether a scene object belongs to a loaded scene. Template assets are prefab documents, never
// live objects; a live object belongs to the scene loaded when it lives in the world (not being
// destroyed) and a scene is loaded, or when it is kept across scene loads.
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

inline bool BelongsToLoadedScene(const GameObject* object) {
  if (!object || object->IsDestroying()) return false;
  return object->isPersistent() || !object->world().activeSceneName().empty();
}

}  // namespace engine

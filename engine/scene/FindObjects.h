#pragma once
// Script components of one type in the current world, as a scene-wide search.
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/World.h"

namespace engine {

// Every live script component of type T in the current world, in the order they woke: those
// active and enabled, or every one with `includeInactive`. Empty outside a world.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> found;
  World* world = World::Current();
  if (!world) return found;
  for (MonoBehaviour* behaviour : world->Behaviours())
    if (T* match = dynamic_cast<T*>(behaviour); match && (includeInactive || behaviour->isActiveAndEnabled()))
      found.push_back(match);
  return found;
}

}  // namespace engine

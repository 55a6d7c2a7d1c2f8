#pragma once
// One graphic a raycast hit, with where and how deep.
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Graphic;
class GraphicRaycaster;

struct RaycastResult {
  // Weak: a result outlives the frame it was found in (the press raycast lasts until release).
  Ptr<GameObject> gameObject;
  Ptr<Graphic> graphic;
  Ptr<GraphicRaycaster> module;
  int depth = 0;
  int sortingOrder = 0;
  Vector2 screenPosition;
  bool isValid() const { return gameObject != nullptr; }
};

}  // namespace engine

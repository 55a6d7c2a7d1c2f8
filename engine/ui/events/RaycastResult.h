#pragma once
// One graphic, or one world renderer, a raycast hit, with where and how deep.
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Camera;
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
  // A world object's hit (RendererRaycaster): drawn under every canvas, so after every graphic;
  // `distance` is its depth in front of `worldCamera`, nearest first.
  bool worldObject = false;
  float distance = 0;
  Ptr<Camera> worldCamera;
  bool isValid() const { return gameObject != nullptr; }
};

}  // namespace engine

#pragma once
#include "engine/math/Vector.h"

namespace engine {

class Camera;

// Components that can veto a raycast at a screen point (masks, alpha hit tests, custom shapes).
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) = 0;
};

}  // namespace engine

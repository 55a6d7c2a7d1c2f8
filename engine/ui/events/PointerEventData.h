/*
 * Plain per-pointer state that handlers receive by reference, with camera lookups that read the
 * stored raycasts.
 */
#pragma once
// The state of one pointer across an event sequence (press, drag, release).
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/events/RaycastResult.h"

namespace engine {

class Camera;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData {
 public:
  int pointerId = 0;
  PointerButton button = PointerButton::Left;
  Vector2 position, delta, pressPosition, scrollDelta;
  // Weak, because a handler may destroy any of these objects mid-sequence; test for null before
  // use.
  Ptr<GameObject> pointerEnter, pointerPress, rawPointerPress, lastPress, pointerDrag;
  RaycastResult pointerCurrentRaycast, pointerPressRaycast;
  std::vector<Ptr<GameObject>> hovered;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  bool pressed = false;
  int clickCount = 0;
  float clickTime = 0;
  bool used = false;
  Camera* pressEventCamera() const;
  Camera* enterEventCamera() const;
  // ExecuteEvents does not read this flag, so the remaining handlers on an object still run.
  void Use() { used = true; }
};

}  // namespace engine

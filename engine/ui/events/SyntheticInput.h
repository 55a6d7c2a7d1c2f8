#pragma once
// One synthetic pointer for tests and tools: press, move and release at screen points, sent to
// an event system as the platform's input would send them.
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/events/EventSystem.h"

namespace engine {

class SyntheticInput {
 public:
  explicit SyntheticInput(EventSystem& system, int pointerId = 0) : system_(&system), pointerId_(pointerId) {}

  void Press(Vector2 screenPoint);
  // Moves in `steps` equal steps from the last point (a drag when pressed).
  void MoveTo(Vector2 screenPoint, int steps = 1);
  void Release(Vector2 screenPoint);
  void Release() { Release(position_); }
  void Click(Vector2 screenPoint);

  Vector2 position() const { return position_; }
  bool pressed() const { return pressed_; }

 private:
  EventSystem* system();
  Ptr<EventSystem> system_;
  int pointerId_;
  Vector2 position_{};
  bool pressed_ = false;
};

}  // namespace engine

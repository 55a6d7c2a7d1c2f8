/*
 * Plays scripted pointer steps into an event system, keeping the last point and press state
 * between calls.
 */
#include "engine/ui/events/SyntheticInput.h"

#include <algorithm>

namespace engine {

// A handler may destroy the event system; later calls then do nothing.
EventSystem* SyntheticInput::system() { return system_.get(); }

void SyntheticInput::Press(Vector2 p) {
  position_ = p;
  pressed_ = true;
  if (EventSystem* es = system()) es->InjectPointerDown(p, pointerId_);
}

void SyntheticInput::MoveTo(Vector2 p, int steps) {
  // Zero or negative counts become one step, which also keeps the division below valid.
  steps = std::max(1, steps);
  // Copied because position_ changes inside the loop. From x 0 to 10 in 4 steps, the moves land on
  // 2.5, 5, 7.5 and 10.
  const Vector2 from = position_;
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    position_ = {from.x + (p.x - from.x) * t, from.y + (p.y - from.y) * t};
    if (EventSystem* es = system()) es->InjectPointerMove(position_, pointerId_);
  }
}

void SyntheticInput::Release(Vector2 p) {
  position_ = p;
  pressed_ = false;
  if (EventSystem* es = system()) es->InjectPointerUp(p, pointerId_);
}

void SyntheticInput::Click(Vector2 p) {
  Press(p);
  Release(p);
}

}  // namespace engine

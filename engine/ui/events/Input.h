#pragma once
// Legacy input queries: where the pointer is, in screen pixels from the bottom-left corner.
// Every pointer event that reaches the event system (the player's input layer or a test's
// synthetic input) moves it first, so a handler reads the position of its own event.
#include "engine/math/Vector.h"

namespace engine {

class Player;

class Input {
 public:
  // The current player's last pointer position (z = 0); the origin before any pointer event.
  static Vector3 mousePosition();
  static void SetMousePosition(Player& player, Vector2 screenPosition);
};

}  // namespace engine

#pragma once
// The player's pointer input for the legacy input queries and the immediate-mode GUI: presses
// and releases injected by the host or tests are queued and take effect in the next frame's
// input phase, so a whole frame sees one state. Positions are screen pixels from the
// bottom-left corner. One pointer (button 0). Every pointer event that reaches the event system
// also moves the position at once, so a handler reads the position of its own event.
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Player;

class Input {
 public:
  explicit Input(Player& player);

  // The running player's input; null when no player runs.
  static Input* Current();

  void InjectPointerDown(Vector2 screenPosition);
  void InjectPointerMove(Vector2 screenPosition);
  void InjectPointerUp(Vector2 screenPosition);

  // Queries of the running frame; false and (0, 0) without a player.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // The last pointer position (z = 0); the origin before any pointer event.
  static Vector3 mousePosition();
  // Moves the pointer position of `player` at once (the event system, for each pointer event).
  static void SetMousePosition(Player& player, Vector2 screenPosition);
  // Where the pointer went down last.
  static Vector2 pressPosition();

 private:
  enum class Kind { Down, Move, Up };
  struct Event {
    Kind kind;
    Vector2 position;
  };
  void ApplyQueued();

  std::vector<Event> queued_;
  Vector2 position_;
  Vector2 pressPosition_;
  bool held_ = false;
  bool downThisFrame_ = false;
  bool upThisFrame_ = false;
};

}  // namespace engine

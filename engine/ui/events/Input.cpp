#include "engine/ui/events/Input.h"

#include "engine/loop/Player.h"

namespace engine {
namespace {

// One per player, so that players never share a pointer.
struct PointerState {
  explicit PointerState(Player&) {}
  Vector2 position;
};

}  // namespace

Vector3 Input::mousePosition() {
  Player* player = Player::Current();
  const PointerState* state = player ? player->FindService<PointerState>() : nullptr;
  if (!state) return {};
  return {state->position.x, state->position.y, 0};
}

void Input::SetMousePosition(Player& player, Vector2 screenPosition) {
  player.Service<PointerState>().position = screenPosition;
}

}  // namespace engine

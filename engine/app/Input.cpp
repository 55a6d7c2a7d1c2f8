/*
 * Queues injected pointer events and applies them together in the player's input phase; the button
 * queries answer from that result until the next frame. SetMousePosition bypasses the queue and
 * changes the position alone.
 */
#include "engine/app/Input.h"

#include "engine/loop/Player.h"

namespace engine {

Input::Input(Player& player) {
  // The hook keeps a raw this, so the object must stay at its address while the player can run it.
  player.AddFrameHook(FramePhase::Input, [this] { ApplyQueued(); });
}

Input* Input::Current() {
  Player* p = Player::Current();
  return p ? &p->Service<Input>() : nullptr;
}

void Input::InjectPointerDown(Vector2 screenPosition) { queued_.push_back({Kind::Down, screenPosition}); }
void Input::InjectPointerMove(Vector2 screenPosition) { queued_.push_back({Kind::Move, screenPosition}); }
void Input::InjectPointerUp(Vector2 screenPosition) { queued_.push_back({Kind::Up, screenPosition}); }

void Input::ApplyQueued() {
  downThisFrame_ = false;
  upThisFrame_ = false;
  const std::vector<Event> events = std::move(queued_);
  queued_.clear();
  for (const Event& e : events) {
    position_ = e.position;
    // A repeated Down while held, or an Up without a press, moves the position and nothing else.
    // From a released state, Down at (10, 20) and Up at (12, 20) in one batch leave both frame
    // flags true, held_ false, position_ (12, 20) and pressPosition_ (10, 20).
    if (e.kind == Kind::Down && !held_) {
      held_ = true;
      downThisFrame_ = true;
      pressPosition_ = e.position;
    } else if (e.kind == Kind::Up && held_) {
      held_ = false;
      upThisFrame_ = true;
    }
  }
}

bool Input::GetMouseButton(int button) {
  const Input* in = Current();
  return button == 0 && in && in->held_;
}
bool Input::GetMouseButtonDown(int button) {
  const Input* in = Current();
  return button == 0 && in && in->downThisFrame_;
}
bool Input::GetMouseButtonUp(int button) {
  const Input* in = Current();
  return button == 0 && in && in->upThisFrame_;
}
Vector3 Input::mousePosition() {
  const Input* in = Current();
  return in ? Vector3{in->position_.x, in->position_.y, 0} : Vector3{};
}
void Input::SetMousePosition(Player& player, Vector2 screenPosition) {
  player.Service<Input>().position_ = screenPosition;
}
Vector2 Input::pressPosition() {
  const Input* in = Current();
  return in ? in->pressPosition_ : Vector2{};
}

}  // namespace engine

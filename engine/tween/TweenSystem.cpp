#include "engine/tween/TweenSystem.h"

#include <cmath>

#include "engine/loop/Player.h"

namespace engine {

namespace {
// Scaled frame times add up in floating point; a tween within this of its end has arrived.
constexpr double kEndTolerance = 1e-6;

Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
}  // namespace

bool TweenHandle::IsPlaying() const { return system_ && system_->IsPlaying(slot_, generation_); }

void TweenHandle::Kill() {
  if (system_) system_->Kill(slot_, generation_);
}

TweenSystem::TweenSystem(Player& player)
    : player_(player), hookId_(player.AddFrameHook(FramePhase::Input, [this] { Step(player_.time().deltaTime); })) {}

TweenSystem::~TweenSystem() { player_.RemoveFrameHook(hookId_); }

TweenSystem& TweenSystem::Current() { return Player::Current()->Service<TweenSystem>(); }

TweenHandle TweenSystem::MoveLocal(Transform* target, Vector3 to, float duration, MoveOptions options) {
  if (!target) return {};
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
    // Room for every slot to come free, so that ending a tween inside a step never allocates.
    free_.reserve(slots_.capacity());
  }
  Slot& s = slots_[index];
  s.target = target;
  s.from = target->localPosition();
  s.to = to;
  s.duration = duration;
  s.elapsed = 0;
  s.options = options;
  s.playing = true;
  ++playing_;
  return TweenHandle(this, index, s.generation);
}

void TweenSystem::Step(double deltaTime) {
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (!s.playing) continue;
    Transform* t = s.target.get();
    if (!t) {
      Release(i);
      continue;
    }
    s.elapsed += deltaTime;
    const bool done = s.elapsed + kEndTolerance >= s.duration;
    Vector3 p = s.to;
    if (!done) {
      const float k = Evaluate(s.options.ease, static_cast<float>(s.elapsed / s.duration));
      p = s.from + (s.to - s.from) * k;
    }
    if (s.options.snapping) p = Snap(p);
    // The write may run transform callbacks that start or kill tweens (slots_ may grow).
    const std::uint32_t generation = s.generation;
    t->SetLocalPosition(p);
    if (done && slots_[i].playing && slots_[i].generation == generation) Release(i);
  }
}

bool TweenSystem::IsPlaying(std::uint32_t slot, std::uint32_t generation) const {
  return slot < slots_.size() && slots_[slot].generation == generation && slots_[slot].playing;
}

void TweenSystem::Kill(std::uint32_t slot, std::uint32_t generation) {
  if (IsPlaying(slot, generation)) Release(slot);
}

void TweenSystem::Release(std::uint32_t slot) {
  Slot& s = slots_[slot];
  s.playing = false;
  s.target = nullptr;
  ++s.generation;
  --playing_;
  free_.push_back(slot);
}

}  // namespace engine

#pragma once
// Moves of local positions over a duration in scaled time, one system per player, stepped in
// the frame loop's input phase (before per-frame callbacks, so they see this frame's values).
// Tweens live in reused slots: starting one allocates only while the slot list grows, and a
// step allocates nothing. A tween ends by itself on completion (exactly on its target) and when
// its target is destroyed (nothing is written to it then); Kill stops one where it stands.
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"

namespace engine {

class Player;
class TweenSystem;

// Names one tween; stays valid (and reads as not playing) after the tween has ended.
class TweenHandle {
 public:
  TweenHandle() = default;
  bool IsPlaying() const;
  // Stops without completing: the target keeps its current value.
  void Kill();
  explicit operator bool() const { return system_ != nullptr; }

 private:
  friend class TweenSystem;
  TweenHandle(TweenSystem* system, std::uint32_t slot, std::uint32_t generation)
      : system_(system), slot_(slot), generation_(generation) {}
  TweenSystem* system_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

struct MoveOptions {
  Ease ease = Ease::OutCubic;
  bool snapping = false;  // every written position rounded to whole units
};

class TweenSystem {
 public:
  explicit TweenSystem(Player& player);
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The current player's system.
  static TweenSystem& Current();

  // Moves `target`'s local position from where it is to `to` over `duration` seconds. A
  // duration of 0 or less lands on the target at the next step. Null target: an empty handle.
  TweenHandle MoveLocal(Transform* target, Vector3 to, float duration, MoveOptions options = {});
  // Advances every running tween by `deltaTime` seconds.
  void Step(double deltaTime);
  int playingCount() const { return playing_; }

 private:
  friend class TweenHandle;
  struct Slot {
    Ptr<Transform> target;
    Vector3 from, to;
    double duration = 0, elapsed = 0;
    MoveOptions options;
    std::uint32_t generation = 0;
    bool playing = false;
  };
  bool IsPlaying(std::uint32_t slot, std::uint32_t generation) const;
  void Kill(std::uint32_t slot, std::uint32_t generation);
  void Release(std::uint32_t slot);

  Player& player_;
  int hookId_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  int playing_ = 0;
};

}  // namespace engine

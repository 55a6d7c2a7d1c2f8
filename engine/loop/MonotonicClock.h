#pragma once
// Whole milliseconds from a monotonic source, one per player: the player's own clock (real or
// manual) unless a source is injected. Never the wall clock, so a time-zone change, a time sync
// or a user's edit of the date moves nothing that is timed with it.
#include <cstdint>
#include <functional>

namespace engine {

class Player;

class MonotonicClock {
 public:
  using Source = std::function<std::int64_t()>;

  explicit MonotonicClock(Player& player) : player_(player) {}

  std::int64_t NowMilliseconds() const;
  // An empty source goes back to the player's clock.
  void SetSource(Source source) { source_ = std::move(source); }

  // The current player's clock; the process's steady clock when no player runs.
  static std::int64_t Now();

 private:
  Player& player_;
  Source source_;
};

}  // namespace engine

#include "engine/loop/MonotonicClock.h"

#include <chrono>
#include <cmath>

#include "engine/loop/Player.h"

namespace engine {

std::int64_t MonotonicClock::NowMilliseconds() const {
  if (source_) return source_();
  return static_cast<std::int64_t>(std::floor(player_.RealTime() * 1000.0));
}

std::int64_t MonotonicClock::Now() {
  if (Player* p = Player::Current()) return p->Service<MonotonicClock>().NowMilliseconds();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace engine

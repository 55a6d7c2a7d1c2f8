/*
 * Serves time queries from the TimeState of the current player, narrowing its doubles where a
 * float is returned. Reads go through State(), which substitutes a constant idle state when no
 * player is current; real time is asked of the player itself. The setters write into the player's
 * state, so without a player they do nothing.
 */
#include "engine/loop/Time.h"

#include "engine/loop/Player.h"

namespace engine {
namespace {
const TimeState& State() {
  static const TimeState idle;
  Player* p = Player::Current();
  return p ? p->time() : idle;
}
}  // namespace

// Inside a fixed step this and time() switch to the fixed values, so the same callback code works
// in both phases.
float Time::deltaTime() {
  const TimeState& s = State();
  return static_cast<float>(s.inFixedStep ? s.fixedDeltaTime : s.deltaTime);
}
float Time::time() {
  const TimeState& s = State();
  return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
double Time::timeAsDouble() { return State().time; }
float Time::unscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() {
  Player* p = Player::Current();
  return p ? p->RealTime() : 0.0;
}
float Time::fixedDeltaTime() { return static_cast<float>(State().fixedDeltaTime); }
// Zero, negative and NaN steps fail the comparison and leave the old value.
void Time::SetFixedDeltaTime(float seconds) {
  if (Player* p = Player::Current(); p && seconds > 0) p->mutableTime().fixedDeltaTime = seconds;
}
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::timeScale() { return static_cast<float>(State().timeScale); }
// Unlike the fixed step, a scale of 0 is accepted.
void Time::SetTimeScale(float scale) {
  if (Player* p = Player::Current(); p && scale >= 0) p->mutableTime().timeScale = scale;
}
int Time::frameCount() { return static_cast<int>(State().frameCount); }

}  // namespace engine

#pragma once
// Settings of a player whose frames the bench steps itself, on a screen of the given size.
#include "engine/loop/Player.h"

namespace bench_support {

inline engine::PlayerSettings ManualClockSettings(int screenWidth = 1080, int screenHeight = 2400) {
  engine::PlayerSettings settings;
  settings.manualClock = true;
  settings.screenWidth = screenWidth;
  settings.screenHeight = screenHeight;
  return settings;
}

}  // namespace bench_support

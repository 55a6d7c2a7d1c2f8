#pragma once
// Frame, scaled, unscaled and real time of the running player.
#include <cstdint>

namespace engine {

struct TimeState {
  std::uint64_t frameCount = 0;
  double time = 0;       // scaled time at the start of this frame
  double deltaTime = 0;  // scaled
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double fixedTime = 0;
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;
  double timeScale = 1;
  bool inFixedStep = false;
  bool inGUIPass = false;  // while the components' OnGUI callbacks run
};

class Time {
 public:
  static float deltaTime();  // the fixed step inside fixed-step callbacks, as the engine's API does
  static float time();
  static double timeAsDouble();
  static float unscaledDeltaTime();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int frameCount();
};

}  // namespace engine

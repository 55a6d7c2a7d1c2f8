/*
 * Scalar helpers on which the vector, colour and rotation code builds, mostly small enough to stay
 * inline. The range functions rest on Clamp, and PingPong on Repeat.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.401298e-45f;

// NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works for a falling range: (10, 0, 2.5) gives 0.75. Equal ends give 0 instead of a division
// by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// The tolerance grows with the larger value, about 0.001 at 1000. The Epsilon term keeps it above
// zero, so that 0 equals 0 under the strict comparison.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}
// Ties to even (0.5 → 0, 1.5 → 2, 2.5 → 2), as pixel indices are rounded. Out of the int range the
// result saturates, and NaN gives 0, where a plain conversion would be undefined.
inline int RoundToInt(float v) {
  const float r = std::nearbyint(v);
  if (std::isnan(r)) return 0;
  // The largest int has no exact float, so the test uses 2^31; -2^31 itself is a valid int and
  // passes.
  if (r >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (r < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Floor makes negatives wrap upwards: Repeat(-1, 3) is 2. The clamp catches rounding at the ends.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
  // One period is up and back: PingPong(4, 3) gives 3 - |4 - 3| = 2.
  t = Repeat(t, length * 2);
  return length - std::fabs(t - length);
}
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

}  // namespace engine::Mathf

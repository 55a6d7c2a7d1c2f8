#pragma once
// No-value sentinels for value fields ("not captured yet") and the tests for them. A vector or
// colour counts as holding a value whenever its first component is a number.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

class ClassBaseUtils {
 public:
  // The quiet NaN with exactly the bits 7FC00000.
  static constexpr float NullFloat = std::bit_cast<float>(std::uint32_t{0x7FC00000u});
  static constexpr std::int32_t NullInt = std::numeric_limits<std::int32_t>::min();
  // Both vector sentinels are three-component vectors, as the game code declares them.
  static constexpr engine::Vector3 NullVector2{NullFloat, 0, 0};
  static constexpr engine::Vector3 NullVector3{NullFloat, 0, 0};
  static constexpr engine::Color NullColor{NullFloat, 0, 0, 1};

  static bool HasValue(std::int32_t value) { return value != NullInt; }
  // Infinities are values; only NaN (of any payload) is "none".
  static bool HasValue(float value) { return !std::isnan(value); }
  static bool HasValue(engine::Vector2 value) { return !std::isnan(value.x); }
  static bool HasValue(engine::Vector3 value) { return !std::isnan(value.x); }
  static bool HasValue(engine::Color value) { return !std::isnan(value.r); }
};

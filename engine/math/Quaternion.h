#pragma once
#include "engine/math/Vector.h"

namespace engine {

// Rotation as a unit quaternion. Euler angles are in degrees and applied about the fixed axes Z,
// then X, then Y (Euler(x, y, z) = AngleAxis(y, Y) * AngleAxis(x, X) * AngleAxis(z, Z));
// eulerAngles() inverts that, each angle in [0, 360).
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
  static Quaternion AngleAxis(float deg, Vector3 axis);
  Vector3 eulerAngles() const;
  Quaternion inverse() const { return {-x, -y, -z, w}; }
  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(Vector3 v) const;
  constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace engine

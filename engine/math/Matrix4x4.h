#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

// Column-major 4x4 matrix: m[col * 4 + row], acting on column vectors.
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Scale(Vector3 s);
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;     // with perspective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;  // affine only
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4x4 inverse() const;
};

}  // namespace engine

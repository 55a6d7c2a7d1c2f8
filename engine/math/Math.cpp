/*
 * Implements the vector, colour, quaternion and matrix operations that the math headers only
 * declare, plus SmoothDamp. Rotations are built from AngleAxis and combined by the quaternion
 * product; TRS then turns a rotation into matrix columns. In quaternion and matrix products alike,
 * the right operand acts first. The functions keep no state, except that SmoothDamp updates the
 * velocity its caller holds.
 */
#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = Mathf::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
// Lengths up to 1e-5 give the zero vector, which avoids dividing by almost nothing; callers must
// expect a result that is not of unit length.
Vector2 Vector2::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : Vector2{};
}
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  t = Mathf::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
Vector3 Vector3::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : Vector3{};
}

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return a + (b - a) * t;
}
// Clamping comes before the cast, since a value outside 0..255 would not fit the byte: 1.5 gives
// 255, and 0.5 gives 127.5, rounded away from zero to 128.
Color::operator Color32() const {
  auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return {q(r), q(g), q(b), q(a)};
}

// The half angle is used because rotating a vector applies the quaternion twice: 90 degrees about
// Y gives (0, 0.7071, 0, 0.7071). A zero axis leaves only w, so the result is then not a unit
// quaternion in general.
Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  Vector3 n = axis.normalized();
  float h = deg * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}
Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}
// Expanded form of q * v * inverse(q), valid for unit quaternions only. For 90 degrees about Y and
// v = (1, 0, 0), t is (0, 0, -1.414), and the sum is (1, 0, 0) + (0, 0, -1) + (-1, 0, 0) = (0, 0,
// -1).
Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 q{x, y, z};
  Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}
Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): rotation order Y * X * Z.
  float sx = 2.0f * (w * x - y * z);
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  sx = Mathf::Clamp(sx, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  // Within about 0.8 degrees of X = ±90 the Y and Z turns share one axis and cannot be told apart,
  // so the other branch gives the whole turn to Y and sets Z to 0.
  if (std::fabs(sx) < 0.9999f) {
    ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
  } else {
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  }
  // Each angle in [0, 360): a tiny negative angle plus 360 rounds to 360 in float, which is 0.
  auto wrap = [](float r) {
    float d = r * Mathf::Rad2Deg;
    if (d < 0) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 r;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}
Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r;
  r.at(0, 0) = s.x;
  r.at(1, 1) = s.y;
  r.at(2, 2) = s.z;
  return r;
}
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4x4 r;
  // Each column is the image of a unit axis, so points are scaled first, then rotated, then moved
  // by the last column.
  Vector3 cx = q * Vector3{1, 0, 0} * s.x;
  Vector3 cy = q * Vector3{0, 1, 0} * s.y;
  Vector3 cz = q * Vector3{0, 0, 1} * s.z;
  r.m[0] = cx.x;
  r.m[1] = cx.y;
  r.m[2] = cx.z;
  r.m[3] = 0;
  r.m[4] = cy.x;
  r.m[5] = cy.y;
  r.m[6] = cy.z;
  r.m[7] = 0;
  r.m[8] = cz.x;
  r.m[9] = cz.y;
  r.m[10] = cz.z;
  r.m[11] = 0;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  r.m[15] = 1;
  return r;
}
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector3 r = MultiplyPoint3x4(p);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // A w of 1 needs no division, and a w of 0 has no finite quotient, so both return the undivided
  // point.
  return w != 0 && w != 1 ? r / w : r;
}
// Leaves out the translation column, as a direction has no position.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}
Matrix4x4 Matrix4x4::inverse() const {
  // Gauss-Jordan on a copy; a singular matrix yields all zeros, as the engine's API does.
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      // The left half starts as this matrix and the right half as the identity; the row steps that
      // turn the left into the identity turn the right into the inverse.
      a[r][c] = at(r, c);
      a[r][c + 4] = r == c ? 1.0 : 0.0;
    }
  for (int c = 0; c < 4; ++c) {
    // Taking the largest remaining entry of the column as pivot avoids a zero on the diagonal and
    // limits rounding error.
    int p = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    // The threshold is absolute, so a uniform scale of 1e-13 also counts as singular.
    if (std::fabs(a[p][c]) < 1e-12) {
      Matrix4x4 z;
      for (float& v : z.m) v = 0;
      return z;
    }
    if (p != c)
      for (int k = 0; k < 8; ++k) std::swap(a[p][k], a[c][k]);
    // Copied first, because the loop overwrites a[c][c] with 1 on the way; f below is copied for
    // the same reason.
    double d = a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] /= d;
    for (int r = 0; r < 4; ++r)
      if (r != c) {
        double f = a[r][c];
        for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
      }
  }
  Matrix4x4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.at(r, c) = static_cast<float>(a[r][c + 4]);
  return out;
}

namespace Mathf {
// Moves like a critically damped spring, with e approximating exp(-x). From 0 to 10 with velocity
// 0, smoothTime 1 and deltaTime 0.1: x = 0.2, e = 0.819, temp = -2, so velocity becomes 3.28 and
// the result 0.17.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the distance limits the speed; the target is then shifted to match, which is why
  // originalTo is kept.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // True when the step reached or passed the real target from either side; the result then stops
  // there.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = (output - originalTo) / deltaTime;
  }
  return output;
}
}  // namespace Mathf

}  // namespace engine

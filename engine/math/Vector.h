/*
 * Provides the float vectors and an integer pair that the rest of the math code passes by value.
 * Simple arithmetic is constexpr and inline, while Lerp and normalized are defined in Math.cpp.
 * Lengths come from a square root in magnitude(), which Distance reuses. Components are never
 * checked, so zero divisors, infinities and NaN follow the ordinary float rules.
 */
#pragma once
// Small value types for positions and directions, laid out as the engine's editor data expects.
#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Divides by s as given; normalized() tests the length before it calls this.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Compares exactly, component by component, with no tolerance: values that differ by rounding
  // are unequal, and a NaN component makes a vector unequal even to itself.
  constexpr bool operator==(const Vector2&) const = default;
  // Multiplies component by component and returns a vector, where Dot sums the same products into
  // one number: for (1, 2) and (3, 4), Scale gives (3, 8) and Dot gives 11.
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Skips the square root, so it is the cheaper choice for comparing lengths; the other side of
  // the comparison must then be squared too.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const;
  // Index 0 is x and any other index is y, so an index out of range is not reported. This overload
  // returns a reference, which lets callers assign through it.
  constexpr float& operator[](int i) { return i == 0 ? x : y; }
  constexpr float operator[](int i) const { return i == 0 ? x : y; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Widening loses nothing, so a Vector2 can be passed wherever a Vector3 is taken, with z = 0.
  // The way back is explicit because it drops z.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit as in the engine's API
  constexpr explicit operator Vector2() const { return {x, y}; }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const Vector3&) const = default;
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments matters, as swapping them negates the result: X cross Y is (0, 0,
  // 1), and Y cross X is (0, 0, -1). Parallel vectors give zero.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const;
};
// Lets the factor stand on the left as well, with the same result as the member operator.
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr bool operator==(const Vector4&) const = default;
};

// Has no constructors of its own, so it is filled by brace initialisation and offers only exact
// comparison.
struct Vector2Int {
  int x = 0, y = 0;
  constexpr bool operator==(const Vector2Int&) const = default;
};

}  // namespace engine

/*
 * Holds colours in two forms that convert into each other implicitly: floats for arithmetic and
 * bytes for storage. Float results are not limited to 0..1 until they become a Color32, which
 * clamps and rounds. The byte form has no arithmetic of its own.
 */
#pragma once
// Colours: linear float RGBA and the 8-bit form that meshes and textures store.
#include <cstdint>

namespace engine {

// Declared ahead because Color names it in a conversion whose body needs the complete type and so
// lives in Math.cpp.
struct Color32;

struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  constexpr Color() = default;
  // Alpha defaults to 1 here, while a default-constructed Color has alpha 0.
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  // The operators treat alpha like the other channels and do not clamp.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr bool operator==(const Color&) const = default;
  static Color Lerp(Color a, Color b, float t);
  operator Color32() const;  // NOLINT: implicit as in the engine's API
};

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color32&) const = default;
  // Dividing by 255 maps 255 to exactly 1; converting back rounds to the same byte.
  operator Color() const {  // NOLINT: implicit as in the engine's API
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
};

}  // namespace engine

#pragma once
// Texel addressing and filtering kernels, inline so that the rasterizer's span loops and the
// texture getters share one definition without a call per pixel.
#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/render/TextureTypes.h"

namespace engine {

// A read-only window onto a texture's texels: exactly one of the two pointers is set.
// Row 0 is the bottom row; texel (x, y) is at index y * width + x.
struct TexelView {
  const Color32* texels32 = nullptr;
  const Color* texelsFloat = nullptr;
  int width = 0;
  int height = 0;
  TextureWrapMode wrap = TextureWrapMode::Clamp;
  FilterMode filter = FilterMode::Bilinear;

  bool empty() const { return width <= 0 || height <= 0 || (!texels32 && !texelsFloat); }
};

// Maps any integer coordinate into [0, size): clamp to the edge, repeat with period size, or
// mirror with period 2 * size.
inline int WrapTexelCoord(int i, int size, TextureWrapMode mode) {
  if (i >= 0 && i < size) return i;
  switch (mode) {
    case TextureWrapMode::Clamp:
      return i < 0 ? 0 : size - 1;
    case TextureWrapMode::Repeat: {
      int m = i % size;
      return m < 0 ? m + size : m;
    }
    case TextureWrapMode::Mirror: {
      int period = size * 2;
      int m = i % period;
      if (m < 0) m += period;
      return m < size ? m : period - 1 - m;
    }
  }
  return 0;
}

// floor() as an int that stays defined for NaN and huge values from arbitrary mesh UVs.
inline int SafeFloorToInt(float f) {
  constexpr float kLimit = 1.0e9f;
  if (!(f > -kLimit)) return -static_cast<int>(kLimit);
  if (!(f < kLimit)) return static_cast<int>(kLimit);
  return static_cast<int>(std::floor(f));
}

inline Color TexelToColor(Color32 c) {
  constexpr float k = 1.0f / 255.0f;
  return {c.r * k, c.g * k, c.b * k, c.a * k};
}

inline Color FetchTexel(const TexelView& view, int x, int y) {
  x = WrapTexelCoord(x, view.width, view.wrap);
  y = WrapTexelCoord(y, view.height, view.wrap);
  std::size_t index = static_cast<std::size_t>(y) * view.width + x;
  return view.texels32 ? TexelToColor(view.texels32[index]) : view.texelsFloat[index];
}

// Nearest texel to normalised (u, v); (0, 0) is the bottom-left corner of the texture.
[[gnu::always_inline]] inline Color SamplePoint(const TexelView& view, float u, float v) {
  int x = SafeFloorToInt(u * view.width);
  int y = SafeFloorToInt(v * view.height);
  return FetchTexel(view, x, y);
}

// Bilinear filter between the four texel centres around (u, v).
[[gnu::always_inline]] inline Color SampleBilinear(const TexelView& view, float u, float v) {
  float fx = u * view.width - 0.5f;
  float fy = v * view.height - 0.5f;
  int x0 = SafeFloorToInt(fx);
  int y0 = SafeFloorToInt(fy);
  float tx = std::isfinite(fx) ? fx - std::floor(fx) : 0.0f;
  float ty = std::isfinite(fy) ? fy - std::floor(fy) : 0.0f;
  int x1 = x0 + 1;
  int y1 = y0 + 1;
  if (x0 < 0 || x1 >= view.width || y0 < 0 || y1 >= view.height) {
    x0 = WrapTexelCoord(x0, view.width, view.wrap);
    x1 = WrapTexelCoord(x1, view.width, view.wrap);
    y0 = WrapTexelCoord(y0, view.height, view.wrap);
    y1 = WrapTexelCoord(y1, view.height, view.wrap);
  }
  std::size_t row0 = static_cast<std::size_t>(y0) * view.width;
  std::size_t row1 = static_cast<std::size_t>(y1) * view.width;
  float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
  if (view.texels32) {
    const Color32 a = view.texels32[row0 + x0], b = view.texels32[row0 + x1];
    const Color32 c = view.texels32[row1 + x0], d = view.texels32[row1 + x1];
    constexpr float k = 1.0f / 255.0f;
    w00 *= k;
    w10 *= k;
    w01 *= k;
    w11 *= k;
    return {a.r * w00 + b.r * w10 + c.r * w01 + d.r * w11, a.g * w00 + b.g * w10 + c.g * w01 + d.g * w11,
            a.b * w00 + b.b * w10 + c.b * w01 + d.b * w11, a.a * w00 + b.a * w10 + c.a * w01 + d.a * w11};
  }
  const Color a = view.texelsFloat[row0 + x0], b = view.texelsFloat[row0 + x1];
  const Color c = view.texelsFloat[row1 + x0], d = view.texelsFloat[row1 + x1];
  return a * w00 + b * w10 + c * w01 + d * w11;
}

inline Color SampleTexture(const TexelView& view, float u, float v) {
  return view.filter == FilterMode::Point ? SamplePoint(view, u, v) : SampleBilinear(view, u, v);
}

}  // namespace engine

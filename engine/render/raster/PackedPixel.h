#pragma once
// Internal to the rasterizer: integer arithmetic on packed RGBA8 texels and pixels (r in the low
// byte), shared by the span kernels so every build of a loop rounds the same way.
#include <cstdint>
#include <cstring>

#include "engine/render/TextureSampling.h"

namespace engine::raster_detail {

// NaN gives 0 (nothing drawn): it fails every comparison, and carried on it would reach a
// float-to-integer conversion, which is undefined for it.
inline float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

inline std::uint32_t Pack(Color c) {
  auto q = [](float v) { return static_cast<std::uint32_t>(Clamp01(v) * 255.0f + 0.5f); };
  return q(c.r) | q(c.g) << 8 | q(c.b) << 16 | q(c.a) << 24;
}

// Linear blend of two packed RGBA8 texels with an 8-bit weight t (0..255 of 256), two channels
// per 32-bit lane pass.
[[gnu::always_inline]] inline std::uint32_t LerpTexel(std::uint32_t c0, std::uint32_t c1, std::uint32_t t) {
  const std::uint32_t rb = ((((c0 & 0x00FF00FFu) * (256 - t)) + ((c1 & 0x00FF00FFu) * t)) >> 8) & 0x00FF00FFu;
  const std::uint32_t ga = ((((c0 >> 8) & 0x00FF00FFu) * (256 - t)) + (((c1 >> 8) & 0x00FF00FFu) * t)) & 0xFF00FF00u;
  return rb | ga;
}

// The texels (x0, y0) to (x0 + 1, y0 + 1) blended with 8-bit weights, columns first and then
// across (so a row of pixels on one texel row can blend each column once); the caller keeps all
// four inside the texture.
[[gnu::always_inline]] inline std::uint32_t BlendQuad32(const TexelView& view, int x0, int y0, std::uint32_t tx,
                                                        std::uint32_t ty) {
  const Color32* p = view.texels32 + static_cast<std::size_t>(y0) * view.width + x0;
  std::uint32_t q[4];
  std::memcpy(&q[0], p, 8);
  std::memcpy(&q[2], p + view.width, 8);
  return LerpTexel(LerpTexel(q[0], q[2], ty), LerpTexel(q[1], q[3], ty), tx);
}

// BlendQuad32 for any texel (x0, y0): indices outside the texture clamp, repeat or mirror as
// the texture says, as the general sampler's do.
[[gnu::always_inline]] inline std::uint32_t BlendQuadWrapped32(const TexelView& view, int x0, int y0, std::uint32_t tx,
                                                               std::uint32_t ty) {
  if (static_cast<unsigned>(x0) < static_cast<unsigned>(view.width - 1) &&
      static_cast<unsigned>(y0) < static_cast<unsigned>(view.height - 1))
    return BlendQuad32(view, x0, y0, tx, ty);
  const int xa = WrapTexelCoord(x0, view.width, view.wrap), xb = WrapTexelCoord(x0 + 1, view.width, view.wrap);
  const int ya = WrapTexelCoord(y0, view.height, view.wrap), yb = WrapTexelCoord(y0 + 1, view.height, view.wrap);
  auto at = [&](int x, int y) {
    std::uint32_t c;
    std::memcpy(&c, view.texels32 + static_cast<std::size_t>(y) * view.width + x, 4);
    return c;
  };
  return LerpTexel(LerpTexel(at(xa, ya), at(xa, yb), ty), LerpTexel(at(xb, ya), at(xb, yb), ty), tx);
}

// x * m / 255, rounded, for 8-bit x and m (exact for m = 255).
[[gnu::always_inline]] inline std::uint32_t Mul255(std::uint32_t x, std::uint32_t m) {
  const std::uint32_t t = x * m + 128;
  return (t + (t >> 8)) >> 8;
}

// "Over" blend of a packed texel with 8-bit alpha a onto a packed target texel:
// rgb = src * a + dst * (1 - a), alpha = a + dst.a * (1 - a), two channels per lane. Exact at
// the ends: a = 255 gives src with alpha 255, a = 0 gives dst.
[[gnu::always_inline]] inline std::uint32_t BlendPacked(std::uint32_t src, std::uint32_t dst, std::uint32_t a) {
  const std::uint32_t ia = 255 - a;
  src |= 0xFF000000u;  // so that the alpha lane computes a + dst.a * (1 - a)
  std::uint32_t rb = (src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * ia;
  rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t ga = ((src >> 8) & 0x00FF00FFu) * a + ((dst >> 8) & 0x00FF00FFu) * ia;
  ga = (ga + 0x00800080u + ((ga >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return rb | ga;
}

// A texel tinted channel by channel and blended "over" dst by its own alpha.
[[gnu::always_inline]] inline void ShadeOver(std::uint32_t c, std::uint32_t tint, std::uint32_t& dst) {
  if (tint != 0xFFFFFFFFu)
    c = Mul255(c & 0xFF, tint & 0xFF) | Mul255((c >> 8) & 0xFF, (tint >> 8) & 0xFF) << 8 |
        Mul255((c >> 16) & 0xFF, (tint >> 16) & 0xFF) << 16 | Mul255(c >> 24, tint >> 24) << 24;
  const std::uint32_t a = c >> 24;
  if (a != 0) dst = a == 255 ? c : BlendPacked(c, dst, a);
}

}  // namespace engine::raster_detail

#pragma once
// The rasterizer's hottest row loops over an 8-bit target, in two builds: plain per-pixel code
// and 256-bit vector code (AVX2), chosen once by what the processor has. Both do the same
// integer arithmetic per pixel, so their output is bit-identical (a test holds them to that).
#include <cstdint>

#include "engine/render/TextureSampling.h"

namespace engine::raster_detail {

// Packed RGBA8 texels and pixels: r in the low byte, a in the high byte.
using Packed = std::uint32_t;

// One row of a bilinear-filtered 8-bit texture drawn into an 8-bit target: texel coordinates
// (texel space, centres at +0.5 already taken off) start at (fu, fv) and step by (du, dv) per
// pixel, all in 16.16 fixed point; each texel is tinted by `tint` and blended "over" out[k].
struct TexturedRow {
  const TexelView* view = nullptr;
  std::int32_t fu = 0, fv = 0, du = 0, dv = 0;
  Packed tint = 0xFFFFFFFFu;
  Packed* out = nullptr;
  int count = 0;
};

// Texels read one to one from `src` (glyphs and sprites at native size), tinted and blended
// "over" out[k].
struct TexelRow {
  const Color32* src = nullptr;
  Packed tint = 0xFFFFFFFFu;
  Packed* out = nullptr;
  int count = 0;
};

// One colour `src` (its alpha ignored) blended "over" out[k] with the 8-bit alpha `a`.
struct SolidRow {
  Packed src = 0;
  std::uint32_t alpha = 0;
  Packed* out = nullptr;
  int count = 0;
};

struct SpanKernels {
  void (*texturedRow)(const TexturedRow&);
  void (*texelRow)(const TexelRow&);
  void (*solidRow)(const SolidRow&);
};

// The plain per-pixel kernels; every processor runs them.
const SpanKernels& ScalarSpanKernels();
// The vector kernels, or null when this build or processor has none.
const SpanKernels* VectorSpanKernels();
// The kernels the rasterizer uses: vector ones when the processor has them.
const SpanKernels& ActiveSpanKernels();

}  // namespace engine::raster_detail

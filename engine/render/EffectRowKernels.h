#pragma once
// Internal to the effect shaders: their hot row loops on packed RGBA8 pixels (r in the low byte),
// in a plain form and, where the processor has them, with 256-bit AVX2 vectors. Both forms do the
// same integer and float operations lane for lane, so their outputs are bit-identical (tested).
#include <cstdint>

namespace engine::effect_kernels {

// The eye blink's row: keep = clamp((rowOpen - columnTerm[x]) * inverseWidth, 0, 1), or
// (rowOpen - columnTerm[x] > 0) when `step`; red, green and blue times round(keep * 255) / 255
// (rounded), alpha kept.
struct BlinkRow {
  const std::uint32_t* in;
  std::uint32_t* out;
  const float* columnTerm;
  int count;
  float rowOpen;
  float inverseWidth;
  bool step;
};

// The glitch's channel split where no read leaves the row: out[x] takes red from in[x + red],
// green and alpha from in[x + mid] and blue from in[x + blue]; the caller keeps every read inside.
struct GlitchRow {
  const std::uint32_t* in;
  std::uint32_t* out;
  int begin, end;
  int red, mid, blue;
};

struct Kernels {
  void (*blinkRow)(const BlinkRow&);
  void (*glitchRow)(const GlitchRow&);
};

const Kernels& ScalarKernels();
// The AVX2 forms, or null when the processor lacks AVX2.
const Kernels* VectorKernels();
// The vector forms when available, else the plain ones; chosen once.
const Kernels& ActiveKernels();

}  // namespace engine::effect_kernels

#pragma once
// The inner loops of the alignment (WatermarkAlignment): row box sums, paired loads for the fold,
// and the phase search's and fold's wide paths. Each does, per output value, the same IEEE
// operations in the same order as the plain per-sample loop it replaces.
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "watermark/WatermarkAlignment.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Orvane::WaterMark::alignment_kernels {

inline int ClampIndex(int value, int size) noexcept { return value < 0 ? 0 : (value >= size ? size - 1 : value); }

// Rows whose running sums advance together (independent chains overlap in the processor).
constexpr int kRowGroup = 4;

// Running 17-wide sums along `Rows` rows at once: out[x] = the sum of in[x − 8 .. x + 8] with
// clamped indices, advanced by one entering and one leaving sample per step.
// The row loops are unrolled so that each row's sum and pointers stay in registers: left as a
// loop, the sums go through memory and every step waits on the store before it.
template <int Rows>
void RowBoxSums(const std::array<const float*, Rows>& rowsIn, const std::array<float*, Rows>& rowsOut,
                int width) noexcept {
  constexpr int radius = WatermarkAlignment::BoxRadius;
  const std::array<const float*, Rows> in = rowsIn;
  const std::array<float*, Rows> out = rowsOut;
  std::array<float, Rows> sum{};
#pragma GCC unroll 8
  for (int r = 0; r < Rows; ++r)
    for (int k = -radius; k <= radius; ++k) sum[r] += in[r][ClampIndex(k, width)];
  auto clampedStep = [&](int x) {
#pragma GCC unroll 8
    for (int r = 0; r < Rows; ++r) {
      out[r][x] = sum[r];
      sum[r] += in[r][ClampIndex(x + radius + 1, width)] - in[r][ClampIndex(x - radius, width)];
    }
  };
  // Edges clamp their indices; the interior needs no clamping.
  const int interiorEnd = width - radius - 1;  // x + 9 < width
  int x = 0;
  for (; x < width && (x < radius || x >= interiorEnd); ++x) clampedStep(x);
  for (; x < interiorEnd; ++x) {
#pragma GCC unroll 8
    for (int r = 0; r < Rows; ++r) {
      out[r][x] = sum[r];
      sum[r] += in[r][x + radius + 1] - in[r][x - radius];
    }
  }
  for (; x < width; ++x) clampedStep(x);
}

#if defined(__SSE2__)
// Two adjacent-float pairs in one register: (a[0], a[1], b[0], b[1]); unaligned loads.
inline __m128 LoadTwoPairs(const float* a, const float* b) noexcept {
  double low = 0.0;
  double high = 0.0;
  std::memcpy(&low, a, sizeof low);
  std::memcpy(&high, b, sizeof high);
  return _mm_castpd_ps(_mm_set_pd(high, low));
}
#endif

// The processor has 256-bit vectors (AVX2), so the wide paths below may be taken.
bool HasWideVectors() noexcept;

// Phase search sums for `lanes` origins side by side (a multiple of 16; `wide` only when
// HasWideVectors()): for every origin k,
// sums[k] = Σ sign·f[offset + k] and energy[k] = Σ squares[offset + k] over the terms in order.
// f·s with s = ±1 is ±f exactly, so the product by the sign (in double) equals the
// single-precision product widened.
void AccumulateOrigins(const double* f, const double* squares,
                       std::span<const WatermarkAlignment::PhaseWorkspace::Term> terms, double* sums, double* energy,
                       int lanes, bool wide) noexcept;

// The fold's vertical step, dst[r] += top[r] + fy·(bottom[r] − top[r]), eight columns at a time
// in 256-bit registers; returns how many columns it did (a multiple of 8, 0 without AVX2),
// leaving the rest to the caller. Only when HasWideVectors().
int AccumulateLerpWide(float* dst, const float* top, const float* bottom, float fy, int count) noexcept;
// The same step for two rows that share their source lines, into dst and dst2 with fy and fy2:
// each value is what AccumulateLerpWide gives on its own (bottom − top is the same subtraction).
int AccumulateLerpPairWide(float* dst, float* dst2, const float* top, const float* bottom, float fy, float fy2,
                           int count) noexcept;

// Eight consecutive fold columns of one scale: the source column of the first one's sample and
// each one's offset from it (0..15), so that a row's samples come from two 8-wide loads.
struct ColumnGroup {
  int base = 0;
  std::array<std::int32_t, 8> offsets{};
};
// The groups of the leading columns whose loads (up to 17 values from base) stay inside a row of
// `width`; the columns after the last group are left to the caller.
std::vector<ColumnGroup> GroupColumns(std::span<const int> columnStart, int width);

// The fold's horizontal step over the groups' columns, out[k] = v0 + weight[k]·(v1 − v0) with
// v0, v1 = row[start[k]], row[start[k] + 1], 8 columns at a time in 256-bit registers; returns how
// many columns it did (8 per group). Only when HasWideVectors().
int InterpolateRowWide(const float* row, std::span<const ColumnGroup> groups, const float* weight, float* out) noexcept;

}  // namespace Orvane::WaterMark::alignment_kernels

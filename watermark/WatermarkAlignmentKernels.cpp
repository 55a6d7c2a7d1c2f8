/*
 * Holds the vector loops behind the phase search and the fold. The AVX2 versions are enabled
 * function by function through target attributes, so the rest of the program can be built without
 * AVX2 and the choice falls at run time: a caller asks HasWideVectors first and takes the wide
 * calls only if it says yes. The origin sums are complete on return, whereas the fold steps return
 * how many leading columns they did and the caller carries on from that index. GroupColumns
 * prepares, once per set of column starts, the load plan that InterpolateRowWide then replays for
 * each source row.
 */
#include "watermark/WatermarkAlignmentKernels.h"

#include <cstring>

#include "watermark/WatermarkSimd.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace Orvane::WaterMark::alignment_kernels {

namespace {

constexpr int kBlock = 8;  // origins per register block

// Sums for kBlock origins side by side, kept in registers over all terms.
inline void AccumulateBlock(const double* f, const double* squares,
                            std::span<const WatermarkAlignment::PhaseWorkspace::Term> terms, double* sums,
                            double* energy) noexcept {
  // Two origins per register, four registers each for sums and energies. A lane belongs to one
  // origin and receives its terms in list order, so its rounding matches a scalar loop over that
  // origin alone.
  simd::D2 s0{}, s1{}, s2{}, s3{}, e0{}, e1{}, e2{}, e3{};
  for (const auto& term : terms) {
    const double* p = f + term.offset;
    const double* q = squares + term.offset;
    const simd::D2 sign = {term.sign, term.sign};
    s0 += simd::LoadD2(p) * sign;
    s1 += simd::LoadD2(p + 2) * sign;
    s2 += simd::LoadD2(p + 4) * sign;
    s3 += simd::LoadD2(p + 6) * sign;
    e0 += simd::LoadD2(q);
    e1 += simd::LoadD2(q + 2);
    e2 += simd::LoadD2(q + 4);
    e3 += simd::LoadD2(q + 6);
  }
  simd::StoreD2(sums, s0);
  simd::StoreD2(sums + 2, s1);
  simd::StoreD2(sums + 4, s2);
  simd::StoreD2(sums + 6, s3);
  simd::StoreD2(energy, e0);
  simd::StoreD2(energy + 2, e1);
  simd::StoreD2(energy + 4, e2);
  simd::StoreD2(energy + 6, e3);
}

#if defined(__x86_64__) && defined(__GNUC__)
// Says only that the AVX2 functions were compiled in; whether the processor can run them is for
// HasWideVectors to answer.
#define WATERMARK_HAS_AVX2_PATH 1
// The same sums for 16 origins in 256-bit registers, for processors that have them; lane for
// lane the same IEEE operations in the same order (no fused multiply-add is enabled here).
using D4 = double __attribute__((vector_size(32)));

// Copies through memcpy because p need only be aligned for double, while dereferencing a D4
// pointer would assume 32-byte alignment.
__attribute__((target("avx2"))) inline D4 LoadD4(const double* p) noexcept {
  D4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

__attribute__((target("avx2"))) void AccumulateBlock16Avx2(
    const double* f, const double* squares, std::span<const WatermarkAlignment::PhaseWorkspace::Term> terms,
    double* sums, double* energy) noexcept {
  // Each term reads 16 consecutive doubles from its offset in both arrays, so the padded rows must
  // extend at least 15 values past the first origin's position.
  D4 s0{}, s1{}, s2{}, s3{}, e0{}, e1{}, e2{}, e3{};
  for (const auto& term : terms) {
    const double* p = f + term.offset;
    const double* q = squares + term.offset;
    const D4 sign = {term.sign, term.sign, term.sign, term.sign};
    s0 += LoadD4(p) * sign;
    s1 += LoadD4(p + 4) * sign;
    s2 += LoadD4(p + 8) * sign;
    s3 += LoadD4(p + 12) * sign;
    e0 += LoadD4(q);
    e1 += LoadD4(q + 4);
    e2 += LoadD4(q + 8);
    e3 += LoadD4(q + 12);
  }
  // The results overwrite sums and energy, so the caller need not clear them beforehand.
  std::memcpy(sums, &s0, sizeof s0);
  std::memcpy(sums + 4, &s1, sizeof s1);
  std::memcpy(sums + 8, &s2, sizeof s2);
  std::memcpy(sums + 12, &s3, sizeof s3);
  std::memcpy(energy, &e0, sizeof e0);
  std::memcpy(energy + 4, &e1, sizeof e1);
  std::memcpy(energy + 8, &e2, sizeof e2);
  std::memcpy(energy + 12, &e3, sizeof e3);
}

// Gathers could do the fold's horizontal step too, but on processors with the gather-sampling
// mitigation they are slower than the paired loads.
__attribute__((target("avx2"))) int AccumulateLerpAvx2(float* dst, const float* top, const float* bottom, float fy,
                                                       int count) noexcept {
  const __m256 weight = _mm256_set1_ps(fy);
  int r = 0;
  // Whole blocks only: with count 20 this handles columns 0 to 15 and returns 16, leaving four to
  // the caller.
  for (; r + 8 <= count; r += 8) {
    const __m256 t = _mm256_loadu_ps(top + r);
    const __m256 b = _mm256_loadu_ps(bottom + r);
    // Multiply and add stay separate, each with its own rounding; a fused instruction would change
    // low bits against the scalar loop.
    const __m256 value = _mm256_add_ps(t, _mm256_mul_ps(weight, _mm256_sub_ps(b, t)));
    _mm256_storeu_ps(dst + r, _mm256_add_ps(_mm256_loadu_ps(dst + r), value));
  }
  return r;
}

__attribute__((target("avx2"))) int AccumulateLerpPairAvx2(float* dst, float* dst2, const float* top,
                                                           const float* bottom, float fy, float fy2,
                                                           int count) noexcept {
  const __m256 weight = _mm256_set1_ps(fy);
  const __m256 weight2 = _mm256_set1_ps(fy2);
  int r = 0;
  for (; r + 8 <= count; r += 8) {
    const __m256 t = _mm256_loadu_ps(top + r);
    const __m256 d = _mm256_sub_ps(_mm256_loadu_ps(bottom + r), t);
    _mm256_storeu_ps(dst + r, _mm256_add_ps(_mm256_loadu_ps(dst + r), _mm256_add_ps(t, _mm256_mul_ps(weight, d))));
    _mm256_storeu_ps(dst2 + r, _mm256_add_ps(_mm256_loadu_ps(dst2 + r), _mm256_add_ps(t, _mm256_mul_ps(weight2, d))));
  }
  return r;
}

// Samples of 8 columns by permutation of 8-wide windows: one window pair when the columns span at
// most 8 source values, two (blended by offset) otherwise.
__attribute__((target("avx2"))) int InterpolateRowAvx2(const float* row, std::span<const ColumnGroup> groups,
                                                       const float* weight, float* out) noexcept {
  const __m256i seven = _mm256_set1_epi32(7);
  int k = 0;
  for (const ColumnGroup& group : groups) {
    const float* at = row + group.base;
    __m256i offsets;
    std::memcpy(&offsets, group.offsets.data(), sizeof offsets);
    // The permutation uses only the low three bits of each offset. Offset 10 therefore picks lane
    // 2 here, a wrong value that the second window at + 8 replaces with its own lane 2, which is
    // at[10].
    __m256 v0 = _mm256_permutevar8x32_ps(_mm256_loadu_ps(at), offsets);
    __m256 v1 = _mm256_permutevar8x32_ps(_mm256_loadu_ps(at + 1), offsets);
    // Testing the last offset is enough only because column starts do not decrease within a group.
    if (group.offsets[7] >= 8) {
      const __m256 far = _mm256_castsi256_ps(_mm256_cmpgt_epi32(offsets, seven));
      v0 = _mm256_blendv_ps(v0, _mm256_permutevar8x32_ps(_mm256_loadu_ps(at + 8), offsets), far);
      v1 = _mm256_blendv_ps(v1, _mm256_permutevar8x32_ps(_mm256_loadu_ps(at + 9), offsets), far);
    }
    const __m256 f = _mm256_loadu_ps(weight + k);
    _mm256_storeu_ps(out + k, _mm256_add_ps(v0, _mm256_mul_ps(f, _mm256_sub_ps(v1, v0))));
    // Groups carry no output position; the n-th one writes columns 8n to 8n + 7, so the list must
    // have no gaps.
    k += 8;
  }
  return k;
}
#endif

}  // namespace

std::vector<ColumnGroup> GroupColumns(std::span<const int> columnStart, int width) {
  std::vector<ColumnGroup> groups;
  for (std::size_t k = 0; k + 8 <= columnStart.size(); k += 8) {
    ColumnGroup group;
    group.base = columnStart[k];
    for (std::size_t l = 0; l < 8; ++l) group.offsets[l] = columnStart[k + l] - group.base;
    // A near group loads at most from base + 1, reaching base + 8, hence 9 values; a far one loads
    // from base + 9, reaching base + 16, hence 17.
    const bool near = group.offsets[7] < 8;
    // Stops rather than skips, since a gap would shift later groups to wrong columns. With width
    // 100, a far group at base 83 still fits (83 + 17 = 100), while base 84 ends the list.
    if (group.offsets[7] >= 16 || group.base + (near ? 9 : 17) > width) break;
    groups.push_back(group);
  }
  return groups;
}

int InterpolateRowWide(const float* row, std::span<const ColumnGroup> groups, const float* weight,
                       float* out) noexcept {
#if defined(WATERMARK_HAS_AVX2_PATH)
  return InterpolateRowAvx2(row, groups, weight, out);
#else
  (void)row, (void)groups, (void)weight, (void)out;
  return 0;
#endif
}

void AccumulateOrigins(const double* f, const double* squares,
                       std::span<const WatermarkAlignment::PhaseWorkspace::Term> terms, double* sums, double* energy,
                       int lanes, bool wide) noexcept {
#if defined(WATERMARK_HAS_AVX2_PATH)
  if (wide) {
    // Blocks are never cut short, so a lane count that is not a multiple of 16 would write past
    // the end of sums and energy.
    for (int block = 0; block < lanes; block += 16)
      AccumulateBlock16Avx2(f + block, squares + block, terms, sums + block, energy + block);
    return;
  }
#else
  (void)wide;
#endif
  for (int block = 0; block < lanes; block += kBlock)
    AccumulateBlock(f + block, squares + block, terms, sums + block, energy + block);
}

int AccumulateLerpPairWide(float* dst, float* dst2, const float* top, const float* bottom, float fy, float fy2,
                           int count) noexcept {
#if defined(WATERMARK_HAS_AVX2_PATH)
  return AccumulateLerpPairAvx2(dst, dst2, top, bottom, fy, fy2, count);
#else
  (void)dst, (void)dst2, (void)top, (void)bottom, (void)fy, (void)fy2, (void)count;
  return 0;
#endif
}

bool HasWideVectors() noexcept {
#if defined(WATERMARK_HAS_AVX2_PATH)
  // Asks the running processor, not the build settings.
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

int AccumulateLerpWide(float* dst, const float* top, const float* bottom, float fy, int count) noexcept {
#if defined(WATERMARK_HAS_AVX2_PATH)
  return AccumulateLerpAvx2(dst, top, bottom, fy, count);
#else
  (void)dst, (void)top, (void)bottom, (void)fy, (void)count;
  return 0;
#endif
}

}  // namespace Orvane::WaterMark::alignment_kernels

/*
 * Transforms rows of 32-bit pixels in two ways: blink dims the colour bytes by a weight per
 * column, and glitch gathers the colour bytes from shifted columns. Each has a scalar loop and, on
 * x86-64, an AVX2 form that takes eight pixels at a time and leaves the remainder to the scalar
 * loop. ActiveKernels picks one table for the whole run, so a change to one form must be matched
 * in the other.
 */
#include "engine/render/EffectRowKernels.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define GAMECORE_EFFECTS_AVX2 1
#endif

namespace engine::effect_kernels {
namespace {

// x * m / 255, rounded, for 8-bit x and m (as the rasterizer's Mul255).
inline std::uint32_t Mul255(std::uint32_t x, std::uint32_t m) {
  // For 200 and 128: t = 25728, t >> 8 = 100, and 25828 >> 8 = 100, the rounded value of 100.39.
  const std::uint32_t t = x * m + 128;
  return (t + (t >> 8)) >> 8;
}

inline std::uint32_t BlinkWeight(const BlinkRow& r, int x) {
  const float d = r.rowOpen - r.columnTerm[x];
  float keep;
  if (r.step) {
    keep = d > 0 ? 1.0f : 0.0f;
  } else {
    const float v = d * r.inverseWidth;
    keep = v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;
  }
  // keep is within 0..1, so the weight is within 0..255. An open of 0.75, a term of 0.5 and an
  // inverse width of 2 give keep 0.5 and weight 128.
  const float scaled = keep * 255.0f;
  return static_cast<std::uint32_t>(static_cast<int>(scaled + 0.5f));
}

void BlinkRowScalar(const BlinkRow& r) {
  for (int x = 0; x < r.count; ++x) {
    const std::uint32_t w = BlinkWeight(r, x);
    const std::uint32_t c = r.in[x];
    r.out[x] =
        Mul255(c & 0xFF, w) | Mul255((c >> 8) & 0xFF, w) << 8 | Mul255((c >> 16) & 0xFF, w) << 16 | (c & 0xFF000000u);
  }
}

// There is no bounds check: begin and end must keep x plus each offset inside the input row. The
// output must not overlap input still to be read, as a negative offset would then fetch pixels
// already written.
void GlitchRowScalar(const GlitchRow& r) {
  for (int x = r.begin; x < r.end; ++x)
    r.out[x] = (r.in[x + r.red] & 0x000000FFu) | (r.in[x + r.mid] & 0xFF00FF00u) | (r.in[x + r.blue] & 0x00FF0000u);
}

constexpr Kernels kScalar{BlinkRowScalar, GlitchRowScalar};

#if defined(GAMECORE_EFFECTS_AVX2)
// The target attribute allows AVX2 in these functions without enabling it for the whole build;
// VectorKernels decides at run time whether they are used.
#define AVX2_FN __attribute__((target("avx2"))) inline

AVX2_FN __m256i LoadU(const std::uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
AVX2_FN void StoreU(std::uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// Mul255 in each 16-bit lane: products of a byte and a weight of at most 255 fit 16 bits, and
// so do t + (t >> 8), so no carry crosses into the next lane.
AVX2_FN __m256i Mul255Lanes(__m256i x, __m256i w) {
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, w), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

__attribute__((target("avx2"))) void BlinkRowAvx2(const BlinkRow& r) {
  const __m256 open = _mm256_set1_ps(r.rowOpen), inverse = _mm256_set1_ps(r.inverseWidth);
  const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f), full = _mm256_set1_ps(255.0f),
               half = _mm256_set1_ps(0.5f);
  const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF), byte0 = _mm256_set1_epi32(0xFF),
                alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int x = 0;
  for (; x + 8 <= r.count; x += 8) {
    const __m256 d = _mm256_sub_ps(open, _mm256_loadu_ps(r.columnTerm + x));
    __m256 keep;
    if (r.step) {
      // The comparison yields all ones or all zeros, so the AND leaves exactly 1.0 or 0.0.
      keep = _mm256_and_ps(_mm256_cmp_ps(d, zero, _CMP_GT_OQ), one);
    } else {
      // The scalar clamp: NaN cannot occur (finite inputs), and min/max agree with it elsewhere.
      keep = _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(d, inverse), zero), one);
    }
    // Truncates as the scalar cast does, after the same addition of a half.
    const __m256i w = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(keep, full), half));
    // The weight is copied into both 16-bit halves, so one multiplication scales bytes 0 and 2
    // together.
    const __m256i pairs = _mm256_or_si256(w, _mm256_slli_epi32(w, 16));
    const __m256i c = LoadU(r.in + x);
    const __m256i rb = Mul255Lanes(_mm256_and_si256(c, lowBytes), pairs);
    const __m256i g = Mul255Lanes(_mm256_and_si256(_mm256_srli_epi32(c, 8), byte0), w);
    StoreU(r.out + x, _mm256_or_si256(_mm256_or_si256(rb, _mm256_slli_epi32(g, 8)), _mm256_and_si256(c, alpha)));
  }
  _mm256_zeroupper();
  // The scalar loop counts from 0, so the pointers move on by x: for 13 pixels it gets the last 5.
  BlinkRowScalar({r.in + x, r.out + x, r.columnTerm + x, r.count - x, r.rowOpen, r.inverseWidth, r.step});
}

__attribute__((target("avx2"))) void GlitchRowAvx2(const GlitchRow& r) {
  const __m256i redMask = _mm256_set1_epi32(0x000000FF), midMask = _mm256_set1_epi32(static_cast<int>(0xFF00FF00u)),
                blueMask = _mm256_set1_epi32(0x00FF0000);
  int x = r.begin;
  for (; x + 8 <= r.end; x += 8) {
    const __m256i red = _mm256_and_si256(LoadU(r.in + x + r.red), redMask);
    const __m256i mid = _mm256_and_si256(LoadU(r.in + x + r.mid), midMask);
    const __m256i blue = _mm256_and_si256(LoadU(r.in + x + r.blue), blueMask);
    StoreU(r.out + x, _mm256_or_si256(_mm256_or_si256(red, mid), blue));
  }
  _mm256_zeroupper();
  // Here the pointers stay and x becomes the new begin, because the loop indexes from the row's
  // start.
  GlitchRowScalar({r.in, r.out, x, r.end, r.red, r.mid, r.blue});
}

constexpr Kernels kAvx2{BlinkRowAvx2, GlitchRowAvx2};
#endif

}  // namespace

const Kernels& ScalarKernels() { return kScalar; }

const Kernels* VectorKernels() {
#if defined(GAMECORE_EFFECTS_AVX2)
  // The processor is asked once, on the first call; null means that the vector table must not be
  // used.
  static const bool available = __builtin_cpu_supports("avx2");
  return available ? &kAvx2 : nullptr;
#else
  return nullptr;
#endif
}

const Kernels& ActiveKernels() {
  static const Kernels& active = VectorKernels() ? *VectorKernels() : kScalar;
  return active;
}

}  // namespace engine::effect_kernels

#include "engine/render/raster/SpanKernels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/render/raster/PackedPixel.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define GAMECORE_RASTER_AVX2 1
#endif

namespace engine::raster_detail {
namespace {

// One pixel of a textured row at 16.16 texel coordinates (fu, fv).
[[gnu::always_inline]] inline Packed TexturedTexel(const TexelView& view, std::int32_t fu, std::int32_t fv) {
  return BlendQuadWrapped32(view, fu >> 16, fv >> 16, static_cast<std::uint32_t>(fu >> 8) & 0xFF,
                            static_cast<std::uint32_t>(fv >> 8) & 0xFF);
}

void TexturedRowScalar(const TexturedRow& r) {
  std::int32_t fu = r.fu, fv = r.fv;
  for (int k = 0; k < r.count; ++k, fu += r.du, fv += r.dv) ShadeOver(TexturedTexel(*r.view, fu, fv), r.tint, r.out[k]);
}

// The row from its pixel k on (the coordinates wrap as repeated additions do).
TexturedRow Advanced(const TexturedRow& r, int k) {
  TexturedRow rest = r;
  rest.fu = static_cast<std::int32_t>(static_cast<std::uint32_t>(r.fu) + static_cast<std::uint32_t>(r.du) * k);
  rest.fv = static_cast<std::int32_t>(static_cast<std::uint32_t>(r.fv) + static_cast<std::uint32_t>(r.dv) * k);
  rest.out = r.out + k;
  rest.count = r.count - k;
  return rest;
}

void TexelRowScalar(const TexelRow& r) {
  for (int k = 0; k < r.count; ++k) {
    Packed c;
    std::memcpy(&c, r.src + k, 4);
    ShadeOver(c, r.tint, r.out[k]);
  }
}

void SolidRowScalar(const SolidRow& r) {
  for (int k = 0; k < r.count; ++k) r.out[k] = BlendPacked(r.src, r.out[k], r.alpha);
}

constexpr SpanKernels kScalar{TexturedRowScalar, TexelRowScalar, SolidRowScalar};

#if defined(GAMECORE_RASTER_AVX2)
// Eight packed pixels at once, with the scalar code's operations lane for lane. Products of a
// byte and a weight of at most 256 fit 16 bits, so 16-bit multiplies give the 32-bit products
// the scalar code forms (no carry crosses from one channel into the next).
#define AVX2_FN __attribute__((target("avx2"))) inline

// Clears the upper halves of the vector registers before plain code runs again: left dirty, every
// later SSE instruction (the rasterizer's own float code) waits on them.
AVX2_FN void LeaveVectorCode() { _mm256_zeroupper(); }

AVX2_FN __m256i Load8(const int* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

// For tinting, eight packed pixels widen to one 16-bit lane per channel in two halves: Low holds
// pixels 0, 1, 4 and 5, High pixels 2, 3, 6 and 7 (the unpack instructions work within 128-bit
// lanes), and Narrow packs the halves back in pixel order.
AVX2_FN __m256i Low(__m256i c) { return _mm256_unpacklo_epi8(c, _mm256_setzero_si256()); }
AVX2_FN __m256i High(__m256i c) { return _mm256_unpackhi_epi8(c, _mm256_setzero_si256()); }
AVX2_FN __m256i Narrow(__m256i low, __m256i high) { return _mm256_packus_epi16(low, high); }

// The red and blue channels of eight packed pixels in the low bytes of their 16-bit lanes, and
// the green and alpha channels likewise: the scalar code's two-channel split, with no shuffles.
// A channel times a weight of at most 256 stays within 16 bits, so the scalar code's products
// and roundings carry over exactly.
AVX2_FN __m256i RedBlue(__m256i c) { return _mm256_and_si256(c, _mm256_set1_epi32(0x00FF00FF)); }
AVX2_FN __m256i GreenAlpha(__m256i c) { return _mm256_srli_epi16(c, 8); }

// Each pixel's byte `at` (0..3) in both 16-bit lanes of its pixel.
template <int at>
AVX2_FN __m256i PairWeights(__m256i c) {
  return _mm256_shuffle_epi8(
      c, _mm256_setr_epi8(at, -1, at, -1, at + 4, -1, at + 4, -1, at + 8, -1, at + 8, -1, at + 12, -1, at + 12, -1, at,
                          -1, at, -1, at + 4, -1, at + 4, -1, at + 8, -1, at + 8, -1, at + 12, -1, at + 12, -1));
}

// LerpTexel for eight pixels; t holds each pixel's weight (0..255) in the low byte of its lane.
AVX2_FN __m256i Lerp8(__m256i c0, __m256i c1, __m256i t) {
  const __m256i w = PairWeights<0>(t), inverse = _mm256_sub_epi16(_mm256_set1_epi16(256), w);
  const __m256i rb = _mm256_add_epi16(_mm256_mullo_epi16(RedBlue(c0), inverse), _mm256_mullo_epi16(RedBlue(c1), w));
  const __m256i ga =
      _mm256_add_epi16(_mm256_mullo_epi16(GreenAlpha(c0), inverse), _mm256_mullo_epi16(GreenAlpha(c1), w));
  return _mm256_or_si256(_mm256_srli_epi16(rb, 8),
                         _mm256_and_si256(ga, _mm256_set1_epi32(static_cast<int>(0xFF00FF00u))));
}

// Mul255 per channel on a widened half.
AVX2_FN __m256i Mul255Half(__m256i x, __m256i m) {
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, m), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

AVX2_FN __m256i Tint8(__m256i c, __m256i tint) {
  const __m256i m = Low(tint);  // the same tint for every pixel, so one half serves both
  return Narrow(Mul255Half(Low(c), m), Mul255Half(High(c), m));
}

// BlendPacked's rounding on one channel pair: (p + 128 + (p >> 8)) >> 8 per 16-bit lane, left
// in the high byte.
AVX2_FN __m256i RoundBlend(__m256i p) {
  return _mm256_add_epi16(_mm256_add_epi16(p, _mm256_set1_epi16(128)), _mm256_srli_epi16(p, 8));
}

// BlendPacked with a per-lane alpha in byte `at` of each pixel of `a` (0..255), which also covers
// its ends exactly.
template <int at = 0>
AVX2_FN __m256i BlendOver8(__m256i src, __m256i dst, __m256i a) {
  src = _mm256_or_si256(src, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
  const __m256i w = PairWeights<at>(a), inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), w);
  const __m256i rb = _mm256_add_epi16(_mm256_mullo_epi16(RedBlue(src), w), _mm256_mullo_epi16(RedBlue(dst), inverse));
  const __m256i ga =
      _mm256_add_epi16(_mm256_mullo_epi16(GreenAlpha(src), w), _mm256_mullo_epi16(GreenAlpha(dst), inverse));
  return _mm256_or_si256(_mm256_srli_epi16(RoundBlend(rb), 8),
                         _mm256_and_si256(RoundBlend(ga), _mm256_set1_epi32(static_cast<int>(0xFF00FF00u))));
}

// As the per-pixel code: an opaque texel replaces the pixel, a clear one leaves it. Sprites are
// mostly one or the other, so eight such pixels together skip the blend (and the clear ones the
// read of the target).
AVX2_FN void Shade8(__m256i c, __m256i tint, bool white, Packed* out) {
  if (!white) c = Tint8(c, tint);
  const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i alpha = _mm256_and_si256(c, alphaBits);
  auto* target = reinterpret_cast<__m256i*>(out);
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaBits)) == -1) {
    _mm256_storeu_si256(target, c);
    return;
  }
  if (_mm256_testz_si256(alpha, alpha)) return;
  _mm256_storeu_si256(target, BlendOver8<3>(c, _mm256_loadu_si256(target), c));
}

// The first n (1..7) lanes set.
AVX2_FN __m256i FirstLanes(int n) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Shade8 for the last pixels of a row: only the lanes in `mask` are read and written. The blend
// gives exactly what the per-pixel code's shortcuts give for opaque and clear texels.
AVX2_FN void Shade8Masked(__m256i c, __m256i tint, bool white, Packed* out, __m256i mask) {
  if (!white) c = Tint8(c, tint);
  auto* target = reinterpret_cast<int*>(out);
  const __m256i dst = _mm256_maskload_epi32(target, mask);
  _mm256_maskstore_epi32(target, mask, BlendOver8<3>(c, dst, c));
}

// The general textured row: four texels gathered per pixel.
__attribute__((target("avx2"))) void TexturedRowGatherAvx2(const TexturedRow& r) {
  const TexelView& view = *r.view;
  const auto* texels = reinterpret_cast<const int*>(view.texels32);
  const __m256i tint = _mm256_set1_epi32(static_cast<int>(r.tint));
  const bool white = r.tint == 0xFFFFFFFFu;
  // Lane k starts at step k; the sums wrap as the scalar code's repeated additions do.
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i fu = _mm256_add_epi32(_mm256_set1_epi32(r.fu), _mm256_mullo_epi32(lane, _mm256_set1_epi32(r.du)));
  __m256i fv = _mm256_add_epi32(_mm256_set1_epi32(r.fv), _mm256_mullo_epi32(lane, _mm256_set1_epi32(r.dv)));
  const __m256i stepU = _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(r.du) * 8u));
  const __m256i stepV = _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(r.dv) * 8u));
  const __m256i xLimit = _mm256_set1_epi32(view.width - 1), yLimit = _mm256_set1_epi32(view.height - 1);
  const __m256i minusOne = _mm256_set1_epi32(-1);
  const __m256i width = _mm256_set1_epi32(view.width);
  int k = 0;
  for (; k + 8 <= r.count; k += 8) {
    const __m256i x0 = _mm256_srai_epi32(fu, 16), y0 = _mm256_srai_epi32(fv, 16);
    const __m256i inside =
        _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi32(x0, minusOne), _mm256_cmpgt_epi32(xLimit, x0)),
                         _mm256_and_si256(_mm256_cmpgt_epi32(y0, minusOne), _mm256_cmpgt_epi32(yLimit, y0)));
    if (_mm256_movemask_epi8(inside) != -1) {
      // Some lane is at an edge: the eight pixels take the per-pixel path.
      alignas(32) std::int32_t u[8], v[8];
      _mm256_store_si256(reinterpret_cast<__m256i*>(u), fu);
      _mm256_store_si256(reinterpret_cast<__m256i*>(v), fv);
      for (int j = 0; j < 8; ++j) ShadeOver(TexturedTexel(view, u[j], v[j]), r.tint, r.out[k + j]);
    } else {
      // The weights are the low bytes of the coordinates shifted down by eight.
      const __m256i tx = _mm256_srli_epi32(fu, 8), ty = _mm256_srli_epi32(fv, 8);
      const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(y0, width), x0);
      const __m256i below = _mm256_add_epi32(index, width);
      const __m256i q0 = _mm256_i32gather_epi32(texels, index, 4);
      const __m256i q1 = _mm256_i32gather_epi32(texels + 1, index, 4);
      const __m256i q2 = _mm256_i32gather_epi32(texels, below, 4);
      const __m256i q3 = _mm256_i32gather_epi32(texels + 1, below, 4);
      Shade8(Lerp8(Lerp8(q0, q2, ty), Lerp8(q1, q3, ty), tx), tint, white, r.out + k);
    }
    fu = _mm256_add_epi32(fu, stepU);
    fv = _mm256_add_epi32(fv, stepV);
  }
  LeaveVectorCode();
  TexturedRowScalar(Advanced(r, k));
}

// A row on one texel row, at most one texel per pixel across (sprites drawn level, magnified or
// at size): each texel column is blended down once into a small cache, and eight pixels then
// pick their two columns from it by lane.
__attribute__((target("avx2"))) void TexturedLevelRowAvx2(const TexturedRow& r) {
  const TexelView& view = *r.view;
  const std::int32_t y0 = r.fv >> 16;
  const std::uint32_t ty = static_cast<std::uint32_t>(r.fv >> 8) & 0xFF;
  const __m256i tyv = _mm256_set1_epi32(static_cast<int>(ty));
  const auto* texels = reinterpret_cast<const int*>(view.texels32);
  const int* top = texels + static_cast<std::ptrdiff_t>(WrapTexelCoord(y0, view.height, view.wrap)) * view.width;
  const int* bottom = texels + static_cast<std::ptrdiff_t>(WrapTexelCoord(y0 + 1, view.height, view.wrap)) * view.width;
  const __m256i tint = _mm256_set1_epi32(static_cast<int>(r.tint));
  const bool white = r.tint == 0xFFFFFFFFu;
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i stepU = _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(r.du) * 8u));
  // A cache fill serves as many pixels as stay within kChunk columns of it: a whole row when the
  // texture is magnified, kChunk pixels at one texel per pixel.
  constexpr int kChunk = 248;
  const std::int64_t stride = std::abs(static_cast<std::int64_t>(r.du));
  const std::int64_t reach = stride == 0 ? r.count : ((kChunk - 1) * std::int64_t{1 << 16} / stride + 1) & ~7;
  const int perFill = static_cast<int>(std::min<std::int64_t>(reach, r.count));
  // Only the filled columns are read; the eight after them are cleared once so the last loads
  // of a chunk never see indeterminate values.
  alignas(32) std::uint32_t columns[kChunk + 24];
  int k = 0;
  while (k < r.count) {
    // The last group of a row may hold fewer than eight pixels: its other lanes are computed
    // from the columns beside the cache's end (cleared below) and never stored.
    const int chunk = std::min(perFill, r.count - k);
    const TexturedRow part = Advanced(r, k);
    // Every lane of the chunk's groups counts, the unused ones of a short last group too: with a
    // falling coordinate they reach further left than the chunk's last pixel.
    const int lanes = (chunk + 7) & ~7;
    const std::int32_t firstX = part.fu >> 16;
    const std::int32_t lastX = static_cast<std::int32_t>(static_cast<std::uint32_t>(part.fu) +
                                                         static_cast<std::uint32_t>(r.du) * (lanes - 1)) >>
                               16;
    // Columns x0 and x0 + 1 of every lane of the chunk, wrapped into the texture at its edges.
    const int from = std::min(firstX, lastX), to = std::max(firstX, lastX) + 1;
    // Only the columns beyond the texture's edges wrap one by one; the ones inside (all but one
    // or two when a sprite is drawn whole) blend eight at a time.
    auto wrapped = [&](int c) {
      const int x = WrapTexelCoord(c, view.width, view.wrap);
      columns[c - from] = LerpTexel(static_cast<Packed>(top[x]), static_cast<Packed>(bottom[x]), ty);
    };
    const int insideFrom = std::max(from, 0), insideEnd = std::min(to + 1, view.width);
    int c = from;
    for (; c < std::min(insideFrom, to + 1); ++c) wrapped(c);
    for (; c + 8 <= insideEnd; c += 8)
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(columns + (c - from)),
                          Lerp8(Load8(top + c), Load8(bottom + c), tyv));
    for (; c <= to; ++c) wrapped(c);
    std::memset(columns + (to + 1 - from), 0, 8 * sizeof(std::uint32_t));

    __m256i fu = _mm256_add_epi32(_mm256_set1_epi32(part.fu), _mm256_mullo_epi32(lane, _mm256_set1_epi32(r.du)));
    // Lanes 0 and 7 bound the eight pixels' columns, at most seven apart; their coordinates are
    // also stepped in plain registers, which is cheaper than reading them out of the vector.
    std::uint32_t first = static_cast<std::uint32_t>(part.fu);
    const std::uint32_t toLast = static_cast<std::uint32_t>(r.du) * 7u, step = static_cast<std::uint32_t>(r.du) * 8u;
    for (int j = 0; j < chunk; j += 8, first += step) {
      const std::int32_t a = static_cast<std::int32_t>(first) >> 16;
      const std::int32_t b = static_cast<std::int32_t>(first + toLast) >> 16;
      const std::int32_t base = std::min(a, b) - from;
      const __m256i pick = _mm256_sub_epi32(_mm256_srai_epi32(fu, 16), _mm256_set1_epi32(base + from));
      const auto* cache = reinterpret_cast<const int*>(columns) + base;
      const __m256i left = _mm256_permutevar8x32_epi32(Load8(cache), pick);
      const __m256i right = _mm256_permutevar8x32_epi32(Load8(cache + 1), pick);
      const __m256i shaded = Lerp8(left, right, _mm256_srli_epi32(fu, 8));
      if (j + 8 <= chunk) {
        Shade8(shaded, tint, white, part.out + j);
      } else {
        Shade8Masked(shaded, tint, white, part.out + j, FirstLanes(chunk - j));
      }
      fu = _mm256_add_epi32(fu, stepU);
    }
    k += chunk;
  }
  LeaveVectorCode();
}

__attribute__((target("avx2"))) void TexturedRowAvx2(const TexturedRow& r) {
  constexpr std::int32_t kOneTexel = 1 << 16;
  if (r.dv == 0 && r.du >= -kOneTexel && r.du <= kOneTexel) {
    TexturedLevelRowAvx2(r);
  } else {
    TexturedRowGatherAvx2(r);
  }
}

__attribute__((target("avx2"))) void TexelRowAvx2(const TexelRow& r) {
  const __m256i tint = _mm256_set1_epi32(static_cast<int>(r.tint));
  const bool white = r.tint == 0xFFFFFFFFu;
  int k = 0;
  for (; k + 8 <= r.count; k += 8)
    Shade8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.src + k)), tint, white, r.out + k);
  if (k < r.count) {
    const __m256i mask = FirstLanes(r.count - k);
    Shade8Masked(_mm256_maskload_epi32(reinterpret_cast<const int*>(r.src + k), mask), tint, white, r.out + k, mask);
  }
  LeaveVectorCode();
}

__attribute__((target("avx2"))) void SolidRowAvx2(const SolidRow& r) {
  const __m256i src = _mm256_set1_epi32(static_cast<int>(r.src)), a = _mm256_set1_epi32(static_cast<int>(r.alpha));
  int k = 0;
  for (; k + 8 <= r.count; k += 8) {
    auto* p = reinterpret_cast<__m256i*>(r.out + k);
    _mm256_storeu_si256(p, BlendOver8(src, _mm256_loadu_si256(p), a));
  }
  if (k < r.count) {
    const __m256i mask = FirstLanes(r.count - k);
    auto* p = reinterpret_cast<int*>(r.out + k);
    _mm256_maskstore_epi32(p, mask, BlendOver8(src, _mm256_maskload_epi32(p, mask), a));
  }
  LeaveVectorCode();
}

constexpr SpanKernels kAvx2{TexturedRowAvx2, TexelRowAvx2, SolidRowAvx2};
#endif

}  // namespace

const SpanKernels& ScalarSpanKernels() { return kScalar; }

const SpanKernels* VectorSpanKernels() {
#if defined(GAMECORE_RASTER_AVX2)
  static const bool available = __builtin_cpu_supports("avx2");
  return available ? &kAvx2 : nullptr;
#else
  return nullptr;
#endif
}

const SpanKernels& ActiveSpanKernels() {
  static const SpanKernels& active = VectorSpanKernels() ? *VectorSpanKernels() : kScalar;
  return active;
}

}  // namespace engine::raster_detail

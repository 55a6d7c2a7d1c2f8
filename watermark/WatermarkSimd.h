#pragma once
// Small fixed-width vectors for the detector's and embedder's hot loops, in the compiler's generic
// vector extension (SSE2 on x86-64, NEON on ARM64), so they vectorize at any optimisation level.
// Lane arithmetic is the plain IEEE operation of each element, so results equal the scalar code's.
#include <cstring>

namespace Orvane::WaterMark::simd {

using F4 = float __attribute__((vector_size(16)));
using D2 = double __attribute__((vector_size(16)));
using U8x16 = unsigned char __attribute__((vector_size(16)));

inline F4 LoadF4(const float* p) noexcept {
  F4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void StoreF4(float* p, F4 v) noexcept { std::memcpy(p, &v, sizeof v); }
inline U8x16 LoadU8x16(const unsigned char* p) noexcept {
  U8x16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void StoreU8x16(unsigned char* p, U8x16 v) noexcept { std::memcpy(p, &v, sizeof v); }
inline D2 LoadD2(const double* p) noexcept {
  D2 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void StoreD2(double* p, D2 v) noexcept { std::memcpy(p, &v, sizeof v); }

}  // namespace Orvane::WaterMark::simd

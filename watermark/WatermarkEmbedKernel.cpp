#include "watermark/WatermarkEmbedKernel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "watermark/WatermarkSimd.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace Orvane::WaterMark {

namespace {

bool ValidArguments(std::size_t srcSize, std::size_t dstSize, int width, int height, std::size_t tileSize,
                    int tileSide) {
  if (width < 1 || height < 1 || tileSide < 1) return false;
  const std::size_t values = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  return srcSize >= values && dstSize >= values &&
         tileSize == static_cast<std::size_t>(tileSide) * static_cast<std::size_t>(tileSide);
}

// out = clamp(in + up − down) per byte; up and down are never both non-zero.
void AddSaturated(const std::uint8_t* in, const std::uint8_t* up, const std::uint8_t* down, std::uint8_t* out,
                  std::size_t n) noexcept {
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const __m128i raised = _mm_adds_epu8(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(up + i)));
    const __m128i result = _mm_subs_epu8(raised, _mm_loadu_si128(reinterpret_cast<const __m128i*>(down + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), result);
  }
#elif defined(__ARM_NEON)
  for (; i + 16 <= n; i += 16) {
    const uint8x16_t raised = vqaddq_u8(vld1q_u8(in + i), vld1q_u8(up + i));
    vst1q_u8(out + i, vqsubq_u8(raised, vld1q_u8(down + i)));
  }
#else
  for (; i + 16 <= n; i += 16) {
    const simd::U8x16 v = simd::LoadU8x16(in + i);
    simd::U8x16 sum = v + simd::LoadU8x16(up + i);
    sum |= reinterpret_cast<simd::U8x16>(sum < v);  // overflow saturates at 255
    simd::U8x16 result = sum - simd::LoadU8x16(down + i);
    result &= ~reinterpret_cast<simd::U8x16>(result > sum);  // underflow saturates at 0
    simd::StoreU8x16(out + i, result);
  }
#endif
  for (; i < n; ++i) {
    const int v = in[i] + up[i] - down[i];
    out[i] = static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
  }
}

}  // namespace

WatermarkEmbedKernel::Rgba8Shifts WatermarkEmbedKernel::PrepareRgba8(std::span<const float> tile, int tileSize,
                                                                     float strength) {
  Rgba8Shifts shifts;
  if (tileSize < 1 || tile.size() != static_cast<std::size_t>(tileSize) * static_cast<std::size_t>(tileSize))
    return shifts;
  // Every tile texel's shift, rounded to whole steps of 1/255, as a saturating add and a
  // saturating subtract of bytes laid out like one tile-wide run of RGBA pixels (alpha gets 0).
  shifts.tileSize = tileSize;
  shifts.raise.assign(tile.size() * 4, 0);
  shifts.lower.assign(tile.size() * 4, 0);
  for (std::size_t i = 0; i < tile.size(); ++i) {
    const float shift = std::clamp(std::nearbyint(tile[i] * strength * 255.0f), -255.0f, 255.0f);
    const auto up = static_cast<std::uint8_t>(shift > 0.0f ? shift : 0.0f);
    const auto down = static_cast<std::uint8_t>(shift < 0.0f ? -shift : 0.0f);
    shifts.raise[4 * i] = shifts.raise[4 * i + 1] = shifts.raise[4 * i + 2] = up;
    shifts.lower[4 * i] = shifts.lower[4 * i + 1] = shifts.lower[4 * i + 2] = down;
  }
  return shifts;
}

bool WatermarkEmbedKernel::ApplyRgba8(std::span<const std::uint8_t> src, std::span<std::uint8_t> dst, int width,
                                      int height, const Rgba8Shifts& shifts) {
  const std::size_t texels = static_cast<std::size_t>(shifts.tileSize) * static_cast<std::size_t>(shifts.tileSize);
  if (shifts.tileSize < 1 || shifts.raise.size() != texels * 4 || shifts.lower.size() != texels * 4) return false;
  if (!ValidArguments(src.size(), dst.size(), width, height, texels, shifts.tileSize)) return false;
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t side = static_cast<std::size_t>(shifts.tileSize);
  // A frame row is tile-wide runs of byte operations, 16 at a time.
  const std::size_t period = side * 4;
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    const std::uint8_t* up = shifts.raise.data() + (y % side) * period;
    const std::uint8_t* down = shifts.lower.data() + (y % side) * period;
    const std::uint8_t* in = src.data() + y * w * 4;
    std::uint8_t* out = dst.data() + y * w * 4;
    for (std::size_t start = 0; start < w * 4; start += period) {
      const std::size_t n = std::min(period, w * 4 - start);
      AddSaturated(in + start, up, down, out + start, n);
    }
  }
  return true;
}

bool WatermarkEmbedKernel::EmbedRgba8(std::span<const std::uint8_t> src, std::span<std::uint8_t> dst, int width,
                                      int height, std::span<const float> tile, int tileSize, float strength) {
  if (!ValidArguments(src.size(), dst.size(), width, height, tile.size(), tileSize)) return false;
  return ApplyRgba8(src, dst, width, height, PrepareRgba8(tile, tileSize, strength));
}

bool WatermarkEmbedKernel::EmbedRgbaFloat(std::span<const float> src, std::span<float> dst, int width, int height,
                                          std::span<const float> tile, int tileSize, float strength) {
  if (!ValidArguments(src.size(), dst.size(), width, height, tile.size(), tileSize)) return false;
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t side = static_cast<std::size_t>(tileSize);
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    const float* tileRow = tile.data() + (y % side) * side;
    const float* in = src.data() + y * w * 4;
    float* out = dst.data() + y * w * 4;
    std::size_t tx = 0;
    for (std::size_t x = 0; x < w; ++x) {
      const float d = tileRow[tx] * strength;
      for (int c = 0; c < 3; ++c) out[4 * x + c] = std::clamp(in[4 * x + c] + d, 0.0f, 1.0f);
      out[4 * x + 3] = in[4 * x + 3];
      if (++tx == side) tx = 0;
    }
  }
  return true;
}

}  // namespace Orvane::WaterMark

#include "watermark/WatermarkEmbedKernel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "watermark/WatermarkSimd.h"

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
    for (; i + 16 <= n; i += 16) {
        const simd::U8x16 v = simd::LoadU8x16(in + i);
        simd::U8x16 sum = v + simd::LoadU8x16(up + i);
        sum |= reinterpret_cast<simd::U8x16>(sum < v);  // overflow saturates at 255
        simd::U8x16 result = sum - simd::LoadU8x16(down + i);
        result &= ~reinterpret_cast<simd::U8x16>(result > sum);  // underflow saturates at 0
        simd::StoreU8x16(out + i, result);
    }
    for (; i < n; ++i) {
        const int v = in[i] + up[i] - down[i];
        out[i] = static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
}

}  // namespace

bool WatermarkEmbedKernel::EmbedRgba8(std::span<const std::uint8_t> src, std::span<std::uint8_t> dst, int width,
                                      int height, std::span<const float> tile, int tileSize, float strength) {
    if (!ValidArguments(src.size(), dst.size(), width, height, tile.size(), tileSize)) return false;
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t side = static_cast<std::size_t>(tileSize);

    // Every tile texel's shift, rounded to whole steps of 1/255, as a saturating add and a
    // saturating subtract of bytes laid out like one tile-wide run of RGBA pixels (alpha gets 0).
    // A frame row is then tile-wide runs of byte operations, 16 at a time.
    const std::size_t period = side * 4;
    std::vector<std::uint8_t> raise(tile.size() * 4);
    std::vector<std::uint8_t> lower(tile.size() * 4);
    for (std::size_t i = 0; i < tile.size(); ++i) {
        const float shift = std::clamp(std::nearbyint(tile[i] * strength * 255.0f), -255.0f, 255.0f);
        const auto up = static_cast<std::uint8_t>(shift > 0.0f ? shift : 0.0f);
        const auto down = static_cast<std::uint8_t>(shift < 0.0f ? -shift : 0.0f);
        raise[4 * i] = raise[4 * i + 1] = raise[4 * i + 2] = up;
        lower[4 * i] = lower[4 * i + 1] = lower[4 * i + 2] = down;
    }
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        const std::uint8_t* up = raise.data() + (y % side) * period;
        const std::uint8_t* down = lower.data() + (y % side) * period;
        const std::uint8_t* in = src.data() + y * w * 4;
        std::uint8_t* out = dst.data() + y * w * 4;
        for (std::size_t start = 0; start < w * 4; start += period) {
            const std::size_t n = std::min(period, w * 4 - start);
            AddSaturated(in + start, up, down, out + start, n);
        }
    }
    return true;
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

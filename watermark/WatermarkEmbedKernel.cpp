#include "watermark/WatermarkEmbedKernel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvane::WaterMark {

namespace {

bool ValidArguments(std::size_t srcSize, std::size_t dstSize, int width, int height, std::size_t tileSize,
                    int tileSide) {
    if (width < 1 || height < 1 || tileSide < 1) return false;
    const std::size_t values = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    return srcSize >= values && dstSize >= values &&
           tileSize == static_cast<std::size_t>(tileSide) * static_cast<std::size_t>(tileSide);
}

}  // namespace

bool WatermarkEmbedKernel::EmbedRgba8(std::span<const std::uint8_t> src, std::span<std::uint8_t> dst, int width,
                                      int height, std::span<const float> tile, int tileSize, float strength) {
    if (!ValidArguments(src.size(), dst.size(), width, height, tile.size(), tileSize)) return false;
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t side = static_cast<std::size_t>(tileSize);

    // Quantised shifts of every tile texel, then one frame-wide row of per-channel deltas for each
    // tile row as it comes up (alpha gets 0).
    std::vector<std::int16_t> quantised(tile.size());
    for (std::size_t i = 0; i < tile.size(); ++i) {
        const float shift = std::nearbyint(tile[i] * strength * 255.0f);
        quantised[i] = static_cast<std::int16_t>(std::clamp(shift, -255.0f, 255.0f));
    }
    std::vector<std::int16_t> rowDelta(w * 4);
    std::size_t expandedRow = side;  // none yet
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        const std::size_t tileRow = y % side;
        if (tileRow != expandedRow) {
            const std::int16_t* q = quantised.data() + tileRow * side;
            std::size_t tx = 0;
            for (std::size_t x = 0; x < w; ++x) {
                const std::int16_t d = q[tx];
                rowDelta[4 * x] = d;
                rowDelta[4 * x + 1] = d;
                rowDelta[4 * x + 2] = d;
                rowDelta[4 * x + 3] = 0;
                if (++tx == side) tx = 0;
            }
            expandedRow = tileRow;
        }
        const std::uint8_t* in = src.data() + y * w * 4;
        std::uint8_t* out = dst.data() + y * w * 4;
        const std::int16_t* delta = rowDelta.data();
        for (std::size_t i = 0; i < w * 4; ++i) {
            const int v = in[i] + delta[i];
            out[i] = static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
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

#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Orvane::WaterMark {

// The embed pass over a whole frame: every pixel's R, G and B move by the same amount, the tile
// value at (x mod tileSize, y mod tileSize) times strength, so its luma (0.299 R + 0.587 G +
// 0.114 B) moves by exactly that amount; results are clamped to the channel's range and alpha is
// copied. Rows are bottom first, as the detector reads screenshots. The tile is tileSize ×
// tileSize values, index y·tileSize + x. src and dst may be the same buffer.
//
// 8-bit frames get the shift rounded to whole steps of 1/255 once per tile texel, so the frame
// loop is a saturating add of a precomputed row of deltas.
struct WatermarkEmbedKernel {
  WatermarkEmbedKernel() = delete;

  // A tile's per-texel shifts for 8-bit frames, laid out as tile-wide runs of RGBA bytes: what
  // one frame pass needs, made once per tile and strength (the shader keeps it across frames).
  struct Rgba8Shifts {
    int tileSize = 0;
    std::vector<std::uint8_t> raise;  // added with saturation
    std::vector<std::uint8_t> lower;  // subtracted with saturation
  };
  // Empty shifts (tileSize 0) for a tile of the wrong size.
  static Rgba8Shifts PrepareRgba8(std::span<const float> tile, int tileSize, float strength);
  // False (nothing written) for short spans, a bad size or empty shifts.
  static bool ApplyRgba8(std::span<const std::uint8_t> src, std::span<std::uint8_t> dst, int width, int height,
                         const Rgba8Shifts& shifts);

  // Interleaved RGBA, 4 bytes per pixel; spans shorter than width × height × 4 are refused
  // (false, nothing written), as are tiles of the wrong size.
  static bool EmbedRgba8(std::span<const std::uint8_t> src, std::span<std::uint8_t> dst, int width, int height,
                         std::span<const float> tile, int tileSize, float strength);
  // Interleaved RGBA floats (0..1), 4 floats per pixel.
  static bool EmbedRgbaFloat(std::span<const float> src, std::span<float> dst, int width, int height,
                             std::span<const float> tile, int tileSize, float strength);
};

}  // namespace Orvane::WaterMark

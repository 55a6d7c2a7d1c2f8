/*
 * Draws artificial frames, marks them and distorts them in steps that can be chained: MakePayload,
 * TileFor and Embed lead to a marked image, the resize, crop, brightness and JPEG helpers alter
 * it, and Luma gives the values a detector reads. The image helpers return a new image and leave
 * their source as it was, and they share no state. Pixel (x, y) sits at y * width + x without row
 * padding, and the helpers rely on the pixel count matching width × height without checking it.
 */
#pragma once
// Synthetic screenshots and the image operations a screenshot goes through (resize, crop, JPEG),
// shared by the detector tests and the detection benchmark. Pixels are RGBA8, bottom row first.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/image/ImageIO.h"
#include "watermark/InvisibleWatermarkDetector.h"
#include "watermark/WatermarkCarrier.h"
#include "watermark/WatermarkCodewordCodec.h"
#include "watermark/WatermarkEmbedKernel.h"
#include "watermark/WatermarkPayload.h"
#include "watermark/WatermarkPayloadAuth.h"
#include "watermark/WatermarkPrng.h"

namespace WatermarkImages {

// bytes() views the pixels in place as four bytes each, so Color32 must stay four bytes in r, g,
// b, a order. The pointer is valid only until the vector reallocates or is destroyed.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<engine::Color32> pixels;
  std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(pixels.data()); }
  const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(pixels.data()); }
  std::size_t byteCount() const { return pixels.size() * 4; }
};

// Rounds halves away from zero, then clamps before narrowing: 254.5 gives 255 and -3.2 gives 0,
// while a bare cast would turn 260 into 4.
inline std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0l, 255l)); }

// A phone-screen-like frame: a colour gradient, a band of smooth "photo" texture with grain, and
// lines of dark text-like strokes on a light panel.
inline Image SyntheticScreenshot(int width, int height, std::uint64_t seed = 7) {
  Image image{width, height, std::vector<engine::Color32>(static_cast<std::size_t>(width) * height)};
  // One generator feeds lattice, grain and text in turn, so the same size and seed repeat the
  // picture, and an extra draw early on changes everything after it.
  Orvane::WaterMark::WatermarkPrng random(seed);
  // The top 24 bits fit a float exactly, so the result stays below 1 and uniform() * 3 truncates
  // to 0, 1 or 2.
  auto uniform = [&random] { return static_cast<float>(random.NextUInt64() >> 40) / static_cast<float>(1 << 24); };
  // Coarse value noise for the photo band.
  constexpr int grid = 24;
  // Two extra points let the last pixel read its right and upper neighbours: width 49 gives 4
  // columns, and x = 48 reads columns 2 and 3.
  const int gw = width / grid + 2, gh = height / grid + 2;
  std::vector<float> lattice(static_cast<std::size_t>(gw) * gh);
  for (float& v : lattice) v = uniform();
  auto noise = [&](int x, int y) {
    const float fx = static_cast<float>(x) / grid, fy = static_cast<float>(y) / grid;
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = fx - x0, ty = fy - y0;
    auto at = [&](int gx, int gy) { return lattice[static_cast<std::size_t>(gy) * gw + gx]; };
    // Blends along x on the two lattice rows, then along y, so the result stays within the 0..1
    // range of the lattice values.
    const float a = at(x0, y0) + tx * (at(x0 + 1, y0) - at(x0, y0));
    const float b = at(x0, y0 + 1) + tx * (at(x0 + 1, y0 + 1) - at(x0, y0 + 1));
    return a + ty * (b - a);
  };
  // Row 0 is the bottom, so the band is the middle third and photoTop is the larger number.
  const int photoTop = height * 2 / 3, photoBottom = height / 3;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The max avoids a division by zero for images one pixel wide or high.
      const float gx = static_cast<float>(x) / std::max(1, width - 1);
      const float gy = static_cast<float>(y) / std::max(1, height - 1);
      float r = 40 + 150 * gx, g = 60 + 120 * gy, b = 170 - 90 * gx * gy;
      if (y >= photoBottom && y < photoTop) {
        const float n = noise(x, y);
        // One grain value of -8 to 8 is shared by all three channels, so it changes brightness
        // rather than hue.
        const float grain = (uniform() - 0.5f) * 16;
        r = 30 + 190 * n + grain;
        g = 50 + 150 * (1 - n) + grain;
        b = 80 + 100 * n * n + grain;
      }
      image.pixels[static_cast<std::size_t>(y) * width + x] = {ToByte(r), ToByte(g), ToByte(b), 255};
    }
  }
  // A light panel with text lines near the top.
  const int panelBottom = height * 3 / 4;
  for (int y = panelBottom; y < std::min(height, panelBottom + height / 6); ++y)
    for (int x = width / 20; x < width - width / 20; ++x)
      image.pixels[static_cast<std::size_t>(y) * width + x] = {228, 226, 220, 255};
  for (int line = 0; line < 8; ++line) {
    const int baseline = panelBottom + 20 + line * 44;
    int x = width / 20 + 16;
    // Lines are limited by the image height, not by the panel. At height 600 the panel covers rows
    // 450 to 549 and the third line, with baseline 558, lies on the gradient above it; a fourth at
    // 602 no longer fits.
    while (x < width - width / 20 - 40 && baseline + 30 < height) {
      const int glyph = 10 + static_cast<int>(uniform() * 18);
      const int strokes = 1 + static_cast<int>(uniform() * 3);
      for (int s = 0; s < strokes; ++s) {
        const int sx = x + static_cast<int>(uniform() * glyph);
        const bool vertical = uniform() < 0.6f;
        const int len = vertical ? 14 + static_cast<int>(uniform() * 14) : glyph;
        for (int k = 0; k < len; ++k)
          for (int t = 0; t < 3; ++t) {
            // A vertical stroke starts at a random column of the glyph; a horizontal one spans the
            // whole glyph ten rows above the baseline.
            const int px = vertical ? sx + t : x + k;
            const int py = vertical ? baseline + k : baseline + 10 + t;
            if (px >= 0 && px < width && py >= 0 && py < height)
              image.pixels[static_cast<std::size_t>(py) * width + px] = {34, 34, 40, 255};
          }
      }
      // The step is at least 16 pixels, so the loop ends; about one glyph in seven is followed by
      // a wider gap, like a space between words.
      x += glyph + 6 + (uniform() < 0.15f ? 18 : 0);
    }
  }
  return image;
}

inline Orvane::WaterMark::WatermarkPayload::Bytes MakePayload(std::span<const std::uint8_t> secret,
                                                              std::uint64_t recordId, std::uint8_t flags = 0) {
  using namespace Orvane::WaterMark;
  // The tag is computed from the same version, flags and record id that the payload stores; both
  // argument lists must change together or the tag no longer belongs to the fields.
  const auto tag = WatermarkPayloadAuth::Generate(secret, WatermarkCoreConfig::AlgorithmVersion, flags, recordId);
  return WatermarkPayload(WatermarkCoreConfig::AlgorithmVersion, flags, recordId, tag).ToBytes();
}

inline std::vector<float> TileFor(std::span<const std::uint8_t> payload, std::string_view carrierKey) {
  using namespace Orvane::WaterMark;
  // The payload must be 16 bytes long, as Encode rejects other lengths.
  return WatermarkCarrier(carrierKey).BuildTile(WatermarkCodewordCodec::Encode(payload));
}

inline Image Embed(const Image& frame, std::span<const float> tile, float strength = 1.0f) {
  // The copy supplies a destination of the right size. The tile must hold 256 × 256 values and
  // repeats across the frame from pixel (0, 0).
  Image marked = frame;
  Orvane::WaterMark::WatermarkEmbedKernel::EmbedRgba8({frame.bytes(), frame.byteCount()},
                                                      {marked.bytes(), marked.byteCount()}, frame.width, frame.height,
                                                      tile, 256, strength);
  return marked;
}

// Bilinear resize with pixel-centre alignment, as image viewers and screenshot tools scale.
inline Image Resize(const Image& src, int width, int height) {
  // Source and target need at least one pixel in each direction. Only four source pixels feed each
  // result, so strong reductions pass over some of them.
  Image out{width, height, std::vector<engine::Color32>(static_cast<std::size_t>(width) * height)};
  const float sx = static_cast<float>(src.width) / width, sy = static_cast<float>(src.height) / height;
  for (int y = 0; y < height; ++y) {
    // The half-pixel terms align centres: going from 4 rows to 2, row 0 reads position 0.5 and row
    // 1 reads 2.5. Enlarging 2 to 4 gives -0.25 for row 0, which the clamp moves to the edge.
    const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(src.height - 1));
    const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, src.height - 1);
    const float ty = fy - y0;
    for (int x = 0; x < width; ++x) {
      const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(src.width - 1));
      const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, src.width - 1);
      const float tx = fx - x0;
      const auto& a = src.pixels[static_cast<std::size_t>(y0) * src.width + x0];
      const auto& b = src.pixels[static_cast<std::size_t>(y0) * src.width + x1];
      const auto& c = src.pixels[static_cast<std::size_t>(y1) * src.width + x0];
      const auto& d = src.pixels[static_cast<std::size_t>(y1) * src.width + x1];
      auto mix = [&](std::uint8_t pa, std::uint8_t pb, std::uint8_t pc, std::uint8_t pd) {
        const float top = pa + tx * (pb - pa), bottom = pc + tx * (pd - pc);
        return ToByte(top + ty * (bottom - top));
      };
      out.pixels[static_cast<std::size_t>(y) * width + x] = {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g),
                                                             mix(a.b, b.b, c.b, d.b), 255};
    }
  }
  return out;
}

inline Image Scale(const Image& src, float factor) {
  // Each side is rounded on its own, so the aspect ratio can shift slightly: 101 × 0.5 becomes 51,
  // and tiny results stay at 1.
  return Resize(src, std::max(1, static_cast<int>(std::lround(src.width * factor))),
                std::max(1, static_cast<int>(std::lround(src.height * factor))));
}

// Drops the first `rows` rows (bottom first) and `columns` columns.
inline Image Crop(const Image& src, int rows, int columns) {
  // rows and columns must not exceed the image size. The new corner pixel carries the tile value
  // at (columns mod 256, rows mod 256), so this crop moves the tile's phase in both directions.
  Image out{src.width - columns, src.height - rows, {}};
  out.pixels.reserve(static_cast<std::size_t>(out.width) * out.height);
  for (int y = rows; y < src.height; ++y)
    for (int x = columns; x < src.width; ++x)
      out.pixels.push_back(src.pixels[static_cast<std::size_t>(y) * src.width + x]);
  return out;
}

// Drops `left` columns on the left and `top` rows at the top (the last rows: row 0 is the bottom).
inline Image CropLeftTop(const Image& src, int left, int top) {
  Image out{src.width - left, src.height - top, {}};
  out.pixels.reserve(static_cast<std::size_t>(out.width) * out.height);
  // Rows are kept from row 0 up, so a top crop leaves the vertical tile phase alone and only left
  // shifts the pattern.
  for (int y = 0; y < out.height; ++y)
    for (int x = left; x < src.width; ++x)
      out.pixels.push_back(src.pixels[static_cast<std::size_t>(y) * src.width + x]);
  return out;
}

inline Image Brightness(const Image& src, float factor) {
  Image out = src;
  // A mark already in the image scales too: at factor 0.5 a shift of 10 levels shrinks to about 5.
  // Channels driven past 255 clamp and lose it.
  for (auto& p : out.pixels) p = {ToByte(p.r * factor), ToByte(p.g * factor), ToByte(p.b * factor), p.a};
  return out;
}

// Gives nullopt when encoding or decoding fails, so callers must test the result before use. Width
// and height come from the decoder.
inline std::optional<Image> JpegRoundTrip(const Image& src, int quality) {
  const auto bytes = engine::ImageIO::EncodeJpeg(src.width, src.height, src.pixels, quality);
  if (!bytes) return std::nullopt;
  auto decoded = engine::ImageIO::Decode(*bytes);
  if (!decoded) return std::nullopt;
  return Image{decoded->width, decoded->height, std::move(decoded->pixels)};
}

inline std::vector<float> Luma(const Image& image) {
  return Orvane::WaterMark::InvisibleWatermarkDetector::LumaFromRgba32({image.bytes(), image.byteCount()});
}

// Both images must have the same size, since the loop runs over a's pixels and indexes b with
// them. Alpha is left out. If every channel differs by 10, the mean square is 100 and the result
// about 28.1 dB.
inline double Psnr(const Image& a, const Image& b) {
  double sum = 0;
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    const int d[3] = {a.pixels[i].r - b.pixels[i].r, a.pixels[i].g - b.pixels[i].g, a.pixels[i].b - b.pixels[i].b};
    for (int v : d) sum += static_cast<double>(v) * v;
    n += 3;
  }
  // Identical or empty images end here, before a division by zero.
  if (sum == 0) return INFINITY;
  return 10.0 * std::log10(255.0 * 255.0 / (sum / static_cast<double>(n)));
}

}  // namespace WatermarkImages

#pragma once
// PNG and JPEG reading and writing. Every failure comes back as an error with its reason, never
// thrown or logged here: the caller does its own reporting. Files are written atomically (temporary file beside the target, then renamed),
// so a failed save never leaves a half-written image.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/math/Color.h"

namespace engine {

class Texture;

// Decoded pixels in texture order: row 0 is the bottom row of the picture.
struct ImageData {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;
  bool hasAlpha = true;  // false when the source had no alpha channel (JPEG, opaque PNG types)
};

enum class ImageFileType { Unknown, Png, Jpeg };

class ImageIO {
 public:
  // Largest accepted side and pixel count when decoding; bigger images are refused before any
  // pixel memory is reserved.
  static constexpr int kMaxSide = 16384;
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

  static ImageFileType DetectType(std::span<const std::uint8_t> bytes);

  // PNG or JPEG, chosen by the file signature.
  static Result<ImageData> Decode(std::span<const std::uint8_t> bytes);
  static Result<ImageData> DecodePng(std::span<const std::uint8_t> bytes);
  static Result<ImageData> DecodeJpeg(std::span<const std::uint8_t> bytes);
  static Result<ImageData> LoadFile(const std::filesystem::path& path);

  // pixels: width * height texels, bottom row first. PNG keeps alpha; JPEG drops it.
  static Result<std::vector<std::uint8_t>> EncodePng(int width, int height, std::span<const Color32> pixels);
  static Result<std::vector<std::uint8_t>> EncodeJpeg(int width, int height, std::span<const Color32> pixels,
                                                      int quality = 75);
  // A texture of any format (float formats are clamped to 0..1 and rounded to 8 bits).
  static Result<std::vector<std::uint8_t>> EncodePng(const Texture& texture);
  static Result<std::vector<std::uint8_t>> EncodeJpeg(const Texture& texture, int quality = 75);

  static Status SavePng(const std::filesystem::path& path, int width, int height, std::span<const Color32> pixels);
  static Status SaveJpeg(const std::filesystem::path& path, int width, int height, std::span<const Color32> pixels,
                         int quality = 75);
  static Status SavePng(const std::filesystem::path& path, const Texture& texture);

  // Writes bytes to path through a temporary file in the same folder and a rename.
  static Status WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

  // 8-bit copy of a texture's texels (float formats clamped to 0..1).
  static std::vector<Color32> ToPixels32(const Texture& texture);
};

namespace image_io_detail {
// Shared by the codecs: an error when the size has no pixels or is over the limits.
Status CheckDimensions(std::int64_t width, std::int64_t height);
}  // namespace image_io_detail

}  // namespace engine

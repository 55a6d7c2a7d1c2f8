#pragma once
// PNG and JPEG reading and writing. Every failure is reported, never thrown: with an `error`
// argument the caller gets the reason and does its own reporting; without one it is logged with
// Debug::LogError. Files are written atomically (temporary file beside the target, then renamed),
// so a failed save never leaves a half-written image.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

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
  static std::optional<ImageData> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  static std::optional<ImageData> DecodePng(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  static std::optional<ImageData> DecodeJpeg(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  static std::optional<ImageData> LoadFile(const std::filesystem::path& path, std::string* error = nullptr);

  // pixels: width * height texels, bottom row first. PNG keeps alpha; JPEG drops it.
  static std::optional<std::vector<std::uint8_t>> EncodePng(int width, int height, std::span<const Color32> pixels,
                                                            std::string* error = nullptr);
  static std::optional<std::vector<std::uint8_t>> EncodeJpeg(int width, int height, std::span<const Color32> pixels,
                                                             int quality = 75, std::string* error = nullptr);
  // A texture of any format (float formats are clamped to 0..1 and rounded to 8 bits).
  static std::optional<std::vector<std::uint8_t>> EncodePng(const Texture& texture, std::string* error = nullptr);
  static std::optional<std::vector<std::uint8_t>> EncodeJpeg(const Texture& texture, int quality = 75,
                                                             std::string* error = nullptr);

  static bool SavePng(const std::filesystem::path& path, int width, int height, std::span<const Color32> pixels,
                      std::string* error = nullptr);
  static bool SaveJpeg(const std::filesystem::path& path, int width, int height, std::span<const Color32> pixels,
                       int quality = 75, std::string* error = nullptr);
  static bool SavePng(const std::filesystem::path& path, const Texture& texture, std::string* error = nullptr);

  // Writes bytes to path through a temporary file in the same folder and a rename.
  static bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                  std::string* error = nullptr);

  // 8-bit copy of a texture's texels (float formats clamped to 0..1).
  static std::vector<Color32> ToPixels32(const Texture& texture);
};

namespace image_io_detail {
// Shared by the codecs: fills *error when given, logs otherwise; always returns nullopt-able false.
void Report(std::string* error, const std::string& message);
bool CheckDimensions(std::int64_t width, std::int64_t height, std::string& reason);
}  // namespace image_io_detail

}  // namespace engine

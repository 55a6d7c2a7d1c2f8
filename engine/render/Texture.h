#pragma once
// Base of every texture: size, format, sampling state and the texel store. Textures live on the
// CPU only; "upload" (Apply) marks a new version that caches such as glyph layouts can compare.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/TextureSampling.h"
#include "engine/render/TextureTypes.h"

namespace engine {

class Texture {
 public:
  // Largest accepted side and texel count; bigger requests are refused with an error.
  static constexpr int kMaxSize = 16384;
  static constexpr std::int64_t kMaxTexels = std::int64_t{1} << 26;

  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool isFloat() const { return IsFloatFormat(format_); }
  Vector2 texelSize() const;

  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

  // Texel (x, y) with y = 0 the bottom row; coordinates outside the texture follow wrapMode
  // (clamped to the edge, repeated, or mirrored). An empty texture reads as clear.
  Color GetPixel(int x, int y) const;
  // Bilinear sample at normalised coordinates ((0, 0) bottom-left, (1, 1) top-right), wrapped.
  Color GetPixelBilinear(float u, float v) const;
  // Sample with the texture's own filter mode.
  Color Sample(float u, float v) const;

  // Raw texels, bottom row first: the 8-bit store is empty for float formats and vice versa.
  std::span<const Color32> pixels32() const { return texels32_; }
  std::span<const Color> pixelsFloat() const { return texelsFloat_; }
  TexelView view() const;

  // Bumped by Apply, by a reallocation and by clears and draws of a render target.
  std::uint32_t updateCount() const { return updateCount_; }
  void IncrementUpdateCount() { ++updateCount_; }

 protected:
  Texture(int width, int height, TextureFormat format);
  // Reallocates the store, cleared to transparent black. Invalid sizes log an error, leave the
  // texture unchanged and return false.
  bool Allocate(int width, int height, TextureFormat format);
  static bool ValidSize(int width, int height);

  std::span<Color32> mutablePixels32() { return texels32_; }
  std::span<Color> mutablePixelsFloat() { return texelsFloat_; }
  std::size_t texelCount() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_); }

 private:
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA32;
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
  std::vector<Color32> texels32_;
  std::vector<Color> texelsFloat_;
  std::uint32_t updateCount_ = 0;
};

}  // namespace engine

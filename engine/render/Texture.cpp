/*
 * Owns the texel store behind a texture and answers pixel reads from it. Allocate fills one of two
 * vectors, 8-bit or float, according to the format, and the getters read through view(), which
 * hands the filled one to the sampling kernels.
 */
#include "engine/render/Texture.h"

#include <string>

#include "engine/base/Debug.h"

namespace engine {

// format_ is set before Allocate runs, so a refused size leaves a 0x0 texture that still reports
// the requested format.
Texture::Texture(int width, int height, TextureFormat format) : format_(format) { Allocate(width, height, format); }

bool Texture::ValidSize(int width, int height) {
  if (width < 0 || height < 0 || width > kMaxSize || height > kMaxSize) return false;
  // Widened to 64 bits before multiplying. The area limit is tighter than the side limit:
  // 16384x4096 is exactly 2^26 texels and passes, 16384x16384 does not.
  return static_cast<std::int64_t>(width) * height <= kMaxTexels;
}

bool Texture::Allocate(int width, int height, TextureFormat format) {
  if (!ValidSize(width, height)) {
    Debug::LogError("Texture '" + name_ + "': invalid size " + std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  width_ = width;
  height_ = height;
  format_ = format;
  // texelCount() reads width_ and height_, so they must be assigned first.
  std::size_t count = texelCount();
  Color32 initial32 = format == TextureFormat::RGB24 ? Color32{0, 0, 0, 255} : Color32{};
  if (IsFloatFormat(format)) {
    texels32_.clear();
    // clear() alone keeps the capacity; this asks for the unused store's memory back.
    texels32_.shrink_to_fit();
    texelsFloat_.assign(count, Color{0, 0, 0, 0});
  } else {
    texelsFloat_.clear();
    texelsFloat_.shrink_to_fit();
    texels32_.assign(count, initial32);
  }
  ++updateCount_;
  return true;
}

Vector2 Texture::texelSize() const { return {width_ > 0 ? 1.0f / width_ : 0.0f, height_ > 0 ? 1.0f / height_ : 0.0f}; }

TexelView Texture::view() const {
  TexelView v;
  // An empty store is passed as null, which TexelView::empty() tests for.
  v.texels32 = texels32_.empty() ? nullptr : texels32_.data();
  v.texelsFloat = texelsFloat_.empty() ? nullptr : texelsFloat_.data();
  v.width = width_;
  v.height = height_;
  v.wrap = wrapMode_;
  v.filter = filterMode_;
  return v;
}

Color Texture::GetPixel(int x, int y) const {
  TexelView v = view();
  if (v.empty()) return Color::clear();
  return FetchTexel(v, x, y);
}

Color Texture::GetPixelBilinear(float u, float v) const {
  TexelView tv = view();
  if (tv.empty()) return Color::clear();
  return SampleBilinear(tv, u, v);
}

Color Texture::Sample(float u, float v) const {
  TexelView tv = view();
  if (tv.empty()) return Color::clear();
  return SampleTexture(tv, u, v);
}

}  // namespace engine

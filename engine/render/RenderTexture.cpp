/*
 * Gives a texture a render format, clearing and an optional stencil plane. The stencil holds one
 * byte per texel and is created at once for a depth of 24 or more, otherwise on the first call to
 * stencilBuffer.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/PixelFill.h"

namespace engine {

TextureFormat RenderTexture::StorageFormat(RenderTextureFormat format) {
  switch (format) {
    case RenderTextureFormat::ARGBHalf:
      return TextureFormat::RGBAHalf;
    case RenderTextureFormat::ARGBFloat:
      return TextureFormat::RGBAFloat;
    case RenderTextureFormat::ARGB32:
      break;
  }
  return TextureFormat::RGBA32;
}

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(width, height, StorageFormat(format)), renderFormat_(format), depth_(depth) {
  SetWrapMode(TextureWrapMode::Clamp);
  if (depth_ >= 24) stencilBuffer();
}

std::span<std::uint8_t> RenderTexture::stencilBuffer() {
  if (stencil_.size() != texelCount()) stencil_.assign(texelCount(), 0);
  return stencil_;
}

void RenderTexture::Clear(Color color) {
  if (isFloat()) {
    std::ranges::fill(mutablePixelsFloat(), color);
  } else {
    const auto pixels = mutablePixels32();
    FillPixels(pixels.data(), pixels.size(), static_cast<Color32>(color));
  }
  IncrementUpdateCount();
}

void RenderTexture::ClearStencil(std::uint8_t value) {
  // A missing stencil already counts as all zeros, because stencilBuffer fills new storage with 0,
  // so nothing needs allocating.
  if (stencil_.empty() && value == 0) return;
  std::ranges::fill(stencilBuffer(), value);
}

bool RenderTexture::Resize(int width, int height) {
  if (!Allocate(width, height, format())) return false;
  // Dropped explicitly because stencilBuffer compares only texel counts: going from 4x8 to 8x4
  // stays at 32 texels and would keep the old values.
  stencil_.clear();
  if (depth_ >= 24) stencilBuffer();
  return true;
}

}  // namespace engine

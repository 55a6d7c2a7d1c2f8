#pragma once
// A colour target that the rasterizer and full-frame shader passes draw into, with an optional
// 8-bit stencil plane for masks.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
 public:
  // depth >= 24 reserves a stencil plane at once; with less it is still made on first use, since
  // masks only need the 8 stencil bits. An invalid size logs an error and gives an empty target.
  RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::Default);

  RenderTextureFormat renderFormat() const { return renderFormat_; }
  int depth() const { return depth_; }

  // Writable colour store, bottom row first; exactly one is non-empty for a non-empty target.
  std::span<Color32> colorBuffer32() { return mutablePixels32(); }
  std::span<Color> colorBufferFloat() { return mutablePixelsFloat(); }
  // The stencil plane (width * height bytes), created cleared to 0 on first use.
  std::span<std::uint8_t> stencilBuffer();
  bool hasStencil() const { return !stencil_.empty(); }

  void Clear(Color color);
  void ClearStencil(std::uint8_t value = 0);
  // New size, contents and stencil cleared; false (unchanged) for an invalid size.
  bool Resize(int width, int height);

 private:
  static TextureFormat StorageFormat(RenderTextureFormat format);
  RenderTextureFormat renderFormat_;
  int depth_;
  std::vector<std::uint8_t> stencil_;
};

}  // namespace engine

#pragma once
// Internal to the rasterizer: the per-draw state and the span kernels that colour one covered
// run of a row (texture sampling, tint, alpha clip, stencil, blending).
#include <cstdint>
#include <span>

#include "engine/render/TextureSampling.h"
#include "engine/render/raster/Rasterizer.h"

namespace engine {
namespace raster_detail {

enum TexKind { kNoTexture = 0, kTexture32 = 1, kTextureFloat = 2 };

// One covered run of a row: attributes at the centre of pixel x0 and their change per pixel.
struct Span {
  int y = 0;
  int x0 = 0;
  int count = 0;
  float attr[6] = {};  // r, g, b, a, u, v
  float dattr[6] = {};
};

}  // namespace raster_detail

struct Rasterizer::Setup {
  TexelView texture;
  raster_detail::TexKind texKind = raster_detail::kNoTexture;
  Vector2 uvScale{1, 1};
  Vector2 uvOffset{0, 0};
  Color tint = Color::white();
  int clipX0 = 0, clipY0 = 0, clipX1 = -1, clipY1 = -1;  // inclusive pixel bounds
  StencilState stencil;
  std::uint8_t* stencilPlane = nullptr;
  bool alphaClip = false;
  std::uint8_t colorMask = ColorWriteMask::All;
  const Shader* uiShader = nullptr;
  const Material* material = nullptr;
  int width = 0;
  Color32* dst32 = nullptr;
  Color* dstFloat = nullptr;
  void (*fill)(const Setup&, const raster_detail::Span&) = nullptr;
};

namespace raster_detail {

using FillFn = void (*)(const Rasterizer::Setup&, const Span&);
// The span kernel for a target format and texture storage.
FillFn SelectFill(bool floatTarget, TexKind kind);
// Alpha clip, stencil and blending of colours a shader's UI stage produced for row y from x0.
void WriteShadedSpan(const Rasterizer::Setup& s, int y, int x0, std::span<const Color> colours);

}  // namespace raster_detail
}  // namespace engine

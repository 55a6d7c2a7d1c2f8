/*
 * Copies and filters whole frames on the CPU. Plain and tinted copies share the per-pixel loop of
 * BlitTinted, while the material overloads pass the work to the material's shader and fall back to
 * the plain copy when there is no material or no shader. A pass that runs ends by raising the
 * target's update count.
 */
#include "engine/render/Graphics.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace engine {

void Graphics::Blit(const Texture& src, RenderTexture& dst) { BlitTinted(src, dst, Color::white()); }

void Graphics::BlitTinted(const Texture& src, RenderTexture& dst, Color tint) {
  const int w = dst.width(), h = dst.height();
  // An empty target returns before the count is raised, and also keeps the divisions by w and h
  // below off zero.
  if (w == 0 || h == 0) return;
  TexelView view = src.view();
  // Set on the local view only. Under a repeating mode, bilinear reads at the border would blend
  // in texels from the opposite side.
  view.wrap = TextureWrapMode::Clamp;
  const bool sameSize = src.width() == w && src.height() == h;
  const bool identity = tint == Color::white();
  auto sourceAt = [&](int x, int y) -> Color {
    // An empty source still overwrites the target, with clear.
    if (view.empty()) return Color::clear();
    if (sameSize) {
      std::size_t i = static_cast<std::size_t>(y) * w + x;
      return view.texels32 ? TexelToColor(view.texels32[i]) : view.texelsFloat[i];
    }
    // Samples at pixel centres: in a target 4 wide, x = 0 reads u = 0.5 / 4 = 0.125.
    return SampleBilinear(view, (x + 0.5f) / w, (y + 0.5f) / h);
  };
  // The raw copy needs equal sizes, a white tint and 8-bit storage on both sides; otherwise texels
  // must be converted, scaled or multiplied.
  if (!dst.isFloat() && sameSize && identity && view.texels32) {
    std::copy_n(view.texels32, static_cast<std::size_t>(w) * h, dst.colorBuffer32().begin());
  } else if (dst.isFloat()) {
    auto out = dst.colorBufferFloat();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) out[static_cast<std::size_t>(y) * w + x] = sourceAt(x, y) * tint;
  } else {
    auto out = dst.colorBuffer32();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        out[static_cast<std::size_t>(y) * w + x] = static_cast<Color32>(sourceAt(x, y) * tint);
  }
  dst.IncrementUpdateCount();
}

void Graphics::Blit(const Texture& src, RenderTexture& dst, const Material& material) {
  const Shader* shader = material.shader().get();
  if (!shader) {
    Blit(src, dst);
    return;
  }
  // A pass may read pixels other than the one it writes, so in place it would pick up its own
  // output. The snapshot takes the target's format, so the copy loses no precision.
  if (&src == static_cast<const Texture*>(&dst)) {
    RenderTexture snapshot(dst.width(), dst.height(), 0, dst.renderFormat());
    Blit(dst, snapshot);
    shader->Blit(snapshot, dst, material);
  } else {
    shader->Blit(src, dst, material);
  }
  dst.IncrementUpdateCount();
}

void Graphics::Blit(const Texture& src, RenderTexture& dst, const Material* material) {
  if (material) {
    Blit(src, dst, *material);
  } else {
    Blit(src, dst);
  }
}

}  // namespace engine

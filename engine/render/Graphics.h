#pragma once
// Full-frame copies between textures, with or without a material's shader.
#include "engine/math/Color.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

class Graphics {
 public:
  // Copies src into dst, resampled bilinearly (edges clamped) when the sizes differ.
  static void Blit(const Texture& src, RenderTexture& dst);
  // Runs the material's shader pass from src into dst; a material without a shader copies.
  // src and dst may be the same target: the pass then reads a snapshot of it.
  static void Blit(const Texture& src, RenderTexture& dst, const Material& material);
  static void Blit(const Texture& src, RenderTexture& dst, const Material* material);
  // dst = src * tint per channel, resampled as Blit.
  static void BlitTinted(const Texture& src, RenderTexture& dst, Color tint);
};

}  // namespace engine

/*
 * Multiplies a repeating texture by a colour, either over a whole target or over spans of UI
 * fragments. A static initialiser adds the shader's factory to the built-in table, from which each
 * player's registry makes its own instance. Both passes sample through RepeatView(); they differ
 * in who applies the material's scale, offset and tint, which Blit() does itself and ShadeUI()
 * finds already worked into the fragments.
 */
#include "engine/render/ScrollTextureShader.h"

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureSampling.h"

namespace engine {
namespace {
const bool kIncluded = ShaderRegistry::AddBuiltin(std::string(ScrollTextureShader::ShaderName),
                                                  [] { return std::make_shared<ScrollTextureShader>(); });

// Changes only the local view, so other users of the texture keep its own wrap mode.
TexelView RepeatView(const Texture& texture) {
  TexelView view = texture.view();
  view.wrap = TextureWrapMode::Repeat;
  return view;
}
}  // namespace

ScrollTextureShader::ScrollTextureShader()
    : Shader(std::string(ShaderName),
             {{"_MainTex", ShaderPropertyType::Texture, {}}, {"_Color", ShaderPropertyType::Color, {1, 1, 1, 1}}}) {}

void ScrollTextureShader::Blit(const Texture& src, RenderTexture& dst, const Material& material) const {
  const TexelView view = RepeatView(src);
  const int w = dst.width(), h = dst.height();
  if (view.empty() || w <= 0 || h <= 0) return;
  const Vector2 scale = material.mainTextureScale(), offset = material.mainTextureOffset();
  const Color tint = material.color();
  // Steps are per target pixel, so the source may have another size. With w = 4, scale 1 and
  // offset 0.5, the pixel centres sample u = 0.625, 0.875, 1.125 and 1.375, and the last two wrap
  // to 0.125 and 0.375.
  const float du = scale.x / static_cast<float>(w), dv = scale.y / static_cast<float>(h);
  const bool toFloat = dst.isFloat();
  std::span<Color32> out32 = dst.colorBuffer32();
  std::span<Color> outFloat = dst.colorBufferFloat();
  for (int y = 0; y < h; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) * dv + offset.y;
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (int x = 0; x < w; ++x) {
      const Color c = SampleTexture(view, (static_cast<float>(x) + 0.5f) * du + offset.x, v) * tint;
      if (toFloat)
        outFloat[row + static_cast<std::size_t>(x)] = c;
      else
        out32[row + static_cast<std::size_t>(x)] = Color32(c);
    }
  }
}

// Needs out to be at least as long as fragments, since only the latter bounds the loops.
void ScrollTextureShader::ShadeUI(std::span<const UIFragment> fragments, std::span<Color> out,
                                  const Material& material) const {
  const std::shared_ptr<Texture> texture = material.mainTexture();
  if (!texture || RepeatView(*texture).empty()) {
    // The draw's own texture (a sprite's), as the rasterizer sampled it.
    for (std::size_t i = 0; i < fragments.size(); ++i) out[i] = fragments[i].texel * fragments[i].color;
    return;
  }
  // Samples again instead of using texel, which need not have been read with repeat wrap. Adding
  // the offset to uv here would apply it twice.
  const TexelView view = RepeatView(*texture);
  for (std::size_t i = 0; i < fragments.size(); ++i)
    out[i] = SampleTexture(view, fragments[i].uv.x, fragments[i].uv.y) * fragments[i].color;
}

}  // namespace engine

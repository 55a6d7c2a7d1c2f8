#pragma once
// "Unlit/ScrollTexture": the main texture ("_MainTex", with its scale and offset) times "_Color",
// sampled with repeat wrap whatever the texture's own wrap mode, so an offset that grows every
// frame scrolls the picture round and round. Drawn meshes use its UI stage (without a main
// texture, the draw's own texture as sampled); Graphics::Blit fills the whole target from the
// source the same way.
#include <span>
#include <string_view>

#include "engine/render/Shader.h"

namespace engine {

class ScrollTextureShader final : public Shader {
 public:
  static constexpr std::string_view ShaderName = "Unlit/ScrollTexture";
  ScrollTextureShader();

  void Blit(const Texture& src, RenderTexture& dst, const Material& material) const override;
  bool hasUIStage() const override { return true; }
  void ShadeUI(std::span<const UIFragment> fragments, std::span<Color> out, const Material& material) const override;
};

}  // namespace engine

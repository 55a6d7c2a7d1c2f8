#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Shader.h"
#include "watermark/WatermarkEmbedKernel.h"

namespace Orvane::WaterMark {

// The embed shader, included in the build: every player's shader registry holds an instance of
// its own (the tile cache is per instance). Its pass
// copies the source into the destination with the watermark tile of "_WatermarkTex" (red channel,
// "_TileSize" texels per side, repeated from the frame's bottom-left pixel) added to R, G and B
// times "_MasterStrength" (WatermarkEmbedKernel). Without a tile texture it copies.
class InvisibleEmbedShader final : public engine::Shader {
 public:
  static constexpr std::string_view ShaderName = "Orvane/WaterMark/InvisibleEmbed";
  static constexpr std::string_view WatermarkTexProperty = "_WatermarkTex";
  static constexpr std::string_view TileSizeProperty = "_TileSize";
  static constexpr std::string_view MasterStrengthProperty = "_MasterStrength";
  // Largest tile side the pass accepts; bigger values copy the frame unmarked.
  static constexpr int MaxTileSize = 4096;

  InvisibleEmbedShader();

  void Blit(const engine::Texture& src, engine::RenderTexture& dst, const engine::Material& material) const override;

  // Registers a fresh instance under ShaderName with the current player (replacing any other)
  // and returns it.
  static std::shared_ptr<engine::Shader> RegisterBuiltin();

 private:
  // The tile as read from its texture and its 8-bit shifts, kept while the texture (same
  // object, same upload), the tile size and the strength stay: a steady frame only runs the
  // pass. An instance is used by one player, on its thread.
  struct TileCache {
    std::weak_ptr<engine::Texture> texture;
    std::uint32_t updateCount = 0;
    int tileSize = 0;
    std::vector<float> plane;
    float strength = 0.0f;
    WatermarkEmbedKernel::Rgba8Shifts shifts;
  };
  const std::vector<float>& CachedPlane(const std::shared_ptr<engine::Texture>& texture, int tileSize) const;
  const WatermarkEmbedKernel::Rgba8Shifts& CachedShifts(float strength) const;

  mutable TileCache m_cache;
};

}  // namespace Orvane::WaterMark

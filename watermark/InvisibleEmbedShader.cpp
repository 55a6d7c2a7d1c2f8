/*
 * Draws a frame into a render target with the watermark tile added, and registers that pass as a
 * built-in shader. Blit checks the material's tile and settings, falls back to a plain copy when
 * they can't be used, and otherwise hands the pixels to the embed kernel. The tile plane and the
 * 8-bit shifts made from it sit in a mutable cache, so CachedPlane has to run before CachedShifts.
 * Because const calls write that cache, two threads must not use one instance at once.
 */
#include "watermark/InvisibleEmbedShader.h"

#include <cmath>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "watermark/WatermarkCoreConfig.h"
#include "watermark/WatermarkEmbedKernel.h"

namespace Orvane::WaterMark {

namespace {

// Blit reinterprets pixel arrays as four bytes or four floats per pixel, which padding would
// break.
static_assert(sizeof(engine::Color32) == 4 && sizeof(engine::Color) == 4 * sizeof(float));

// The default tile side is the same constant the detector folds by; a tile of another period would
// not line up there.
std::vector<engine::ShaderProperty> Properties() {
  return {
      {std::string(InvisibleEmbedShader::WatermarkTexProperty), engine::ShaderPropertyType::Texture, {}},
      {std::string(InvisibleEmbedShader::TileSizeProperty),
       engine::ShaderPropertyType::Float,
       {static_cast<float>(WatermarkCoreConfig::TileSize), 0, 0, 0}},
      {std::string(InvisibleEmbedShader::MasterStrengthProperty),
       engine::ShaderPropertyType::Float,
       {WatermarkCoreConfig::DefaultMasterStrength, 0, 0, 0}},
  };
}

// The red channel of tileSize × tileSize texels, point-sampled with the texture's wrap mode (a
// float texture of exactly that size is read directly).
std::vector<float> TilePlane(const engine::Texture& texture, int tileSize) {
  const std::size_t side = static_cast<std::size_t>(tileSize);
  std::vector<float> plane(side * side);
  const auto floats = texture.pixelsFloat();
  // The span's length is tested too, so a texture that doesn't hand out one float pixel per texel
  // goes through GetPixel instead.
  if (texture.width() == tileSize && texture.height() == tileSize && floats.size() == plane.size()) {
    for (std::size_t i = 0; i < plane.size(); ++i) plane[i] = floats[i].r;
    return plane;
  }
  for (int y = 0; y < tileSize; ++y)
    for (int x = 0; x < tileSize; ++x) plane[static_cast<std::size_t>(y) * side + x] = texture.GetPixel(x, y).r;
  return plane;
}

// Kept for its initializer, which hands the registry a factory; each call of the factory makes a
// separate instance with its own cache.
const bool kIncluded = engine::ShaderRegistry::AddBuiltin(std::string(InvisibleEmbedShader::ShaderName),
                                                          [] { return std::make_shared<InvisibleEmbedShader>(); });

}  // namespace

InvisibleEmbedShader::InvisibleEmbedShader() : engine::Shader(std::string(ShaderName), Properties()) {}

std::shared_ptr<engine::Shader> InvisibleEmbedShader::RegisterBuiltin() {
  auto shader = std::make_shared<InvisibleEmbedShader>();
  engine::ShaderRegistry::Register(shader);
  return shader;
}

const std::vector<float>& InvisibleEmbedShader::CachedPlane(const std::shared_ptr<engine::Texture>& texture,
                                                            int tileSize) const {
  // Comparing owners both ways tests for the same object without locking the weak pointer, and the
  // cached weak pointer keeps the control block from being reused by a new texture. The update
  // count catches new pixels in the same object. The texture must not be null, which Blit has
  // checked.
  const bool same = !m_cache.texture.owner_before(texture) && !texture.owner_before(m_cache.texture) &&
                    !m_cache.texture.expired() && m_cache.updateCount == texture->updateCount() &&
                    m_cache.tileSize == tileSize;
  if (!same) {
    m_cache.texture = texture;
    m_cache.updateCount = texture->updateCount();
    m_cache.tileSize = tileSize;
    m_cache.plane = TilePlane(*texture, tileSize);
    // CachedShifts compares just the tile size and strength, so without this reset a new plane of
    // the same size would go unnoticed.
    m_cache.shifts = {};  // made again from the new plane when needed
  }
  return m_cache.plane;
}

// Works on the plane CachedPlane stored last. The strength is compared exactly, so any change to
// it, however small, prepares the shifts again.
const WatermarkEmbedKernel::Rgba8Shifts& InvisibleEmbedShader::CachedShifts(float strength) const {
  if (m_cache.shifts.tileSize != m_cache.tileSize || m_cache.strength != strength) {
    m_cache.shifts = WatermarkEmbedKernel::PrepareRgba8(m_cache.plane, m_cache.tileSize, strength);
    m_cache.strength = strength;
  }
  return m_cache.shifts;
}

void InvisibleEmbedShader::Blit(const engine::Texture& src, engine::RenderTexture& dst,
                                const engine::Material& material) const {
  const std::shared_ptr<engine::Texture> tileTexture = material.GetTexture(WatermarkTexProperty);
  const float tileSizeValue = material.GetFloat(TileSizeProperty);
  const float strength = material.GetFloat(MasterStrengthProperty);
  const int width = dst.width();
  const int height = dst.height();
  // The finite and range tests come before the cast to int, which is undefined for values an int
  // can't hold. The upper bound also limits the plane to 4096 × 4096 floats.
  const bool usable = tileTexture && tileTexture->width() > 0 && std::isfinite(tileSizeValue) &&
                      tileSizeValue >= 1.0f && tileSizeValue <= static_cast<float>(MaxTileSize) &&
                      std::isfinite(strength) && width > 0 && height > 0;
  if (!usable) {
    engine::Graphics::Blit(src, dst);
    return;
  }
  // A fraction is cut off: 128.7 gives a tile of 128.
  const int tileSize = static_cast<int>(tileSizeValue);
  const std::vector<float>& tile = CachedPlane(tileTexture, tileSize);
  const bool sameSize = src.width() == width && src.height() == height;

  if (!dst.isFloat()) {
    const auto out = dst.colorBuffer32();
    std::span<const engine::Color32> in = src.pixels32();
    // Both the sides and the lengths matter: 100 × 200 and 200 × 100 hold equally many pixels but
    // in different rows. When they match, the kernel reads the source directly and no separate
    // copy is needed.
    if (!sameSize || in.size() != out.size()) {
      engine::Graphics::Blit(src, dst);  // resample or convert first, then mark in place
      in = out;
    }
    WatermarkEmbedKernel::ApplyRgba8({reinterpret_cast<const std::uint8_t*>(in.data()), in.size() * 4},
                                     {reinterpret_cast<std::uint8_t*>(out.data()), out.size() * 4}, width, height,
                                     CachedShifts(strength));
  } else {
    const auto out = dst.colorBufferFloat();
    std::span<const engine::Color> in = src.pixelsFloat();
    if (!sameSize || in.size() != out.size()) {
      engine::Graphics::Blit(src, dst);
      in = out;
    }
    // The float path takes the plane and strength themselves, so the 8-bit shifts are not prepared
    // for it.
    WatermarkEmbedKernel::EmbedRgbaFloat({reinterpret_cast<const float*>(in.data()), in.size() * 4},
                                         {reinterpret_cast<float*>(out.data()), out.size() * 4}, width, height, tile,
                                         tileSize, strength);
  }
  // The kernel wrote through raw spans, so the change is announced here, for code that compares
  // update counts as CachedPlane does.
  dst.IncrementUpdateCount();
}

}  // namespace Orvane::WaterMark

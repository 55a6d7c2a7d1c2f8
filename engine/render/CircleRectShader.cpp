/*
 * Registers a UI shader that rounds an image's corners by clearing the alpha of fragments outside
 * a rounded box. ShadeUI reads the two shape values once per call, and Inside does the geometry
 * for each fragment.
 */
#include "engine/render/CircleRectShader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Material.h"

namespace engine {

namespace {

// The constant exists for its initialiser, which registers the factory during static
// initialisation.
const bool kIncluded = ShaderRegistry::AddBuiltin(std::string(CircleRectShader::ShaderName),
                                                  [] { return std::make_shared<CircleRectShader>(); });

}  // namespace

CircleRectShader::CircleRectShader()
    : Shader(std::string(ShaderName), {{"_MainTex", ShaderPropertyType::Texture, {}},
                                       {"_Color", ShaderPropertyType::Color, {1, 1, 1, 1}},
                                       {std::string(RadiusScaleName), ShaderPropertyType::Float, {1, 0, 0, 0}},
                                       {std::string(RadiusRatioName), ShaderPropertyType::Float, {1, 0, 0, 0}}}) {}

bool CircleRectShader::Inside(Vector2 uv, float radiusScale, float radiusRatio) {
  const float width = std::isfinite(radiusRatio) && radiusRatio > 0 ? radiusRatio : 1.0f;
  // A NaN would pass through clamp, so a scale that is not finite becomes 0, which means square
  // corners.
  const float scale = std::isfinite(radiusScale) ? std::clamp(radiusScale, 0.0f, 2.0f) : 0.0f;
  const float halfWidth = width / 2, halfHeight = 0.5f;
  // Ratio 2 with scale 1 gives half sides 1 and 0.5, so the radius is 0.25.
  const float radius = std::min(halfWidth, halfHeight) * scale / 2;
  // Distance outside the box shrunk by the radius, measured from its centre.
  const float qx = std::fabs((uv.x - 0.5f) * width) - (halfWidth - radius);
  const float qy = std::fabs(uv.y - 0.5f) - (halfHeight - radius);
  if (qx > radius || qy > radius) return false;
  // Only points past the inner box on both axes are in a corner and need the circle test below.
  // With ratio and scale 1, uv (0.99, 0.99) has qx = qy = 0.24; 0.1152 exceeds 0.0625, so it is
  // outside.
  if (qx <= 0 || qy <= 0) return true;
  return qx * qx + qy * qy <= radius * radius;
}

void CircleRectShader::ShadeUI(std::span<const UIFragment> fragments, std::span<Color> out,
                               const Material& material) const {
  static const int scaleId = PropertyToID(RadiusScaleName), ratioId = PropertyToID(RadiusRatioName);
  const float scale = material.GetFloat(scaleId), ratio = material.GetFloat(ratioId);
  const std::size_t count = std::min(fragments.size(), out.size());
  for (std::size_t i = 0; i < count; ++i) {
    const UIFragment& f = fragments[i];
    Color c = f.texel * f.color;
    if (!Inside(f.uv, scale, ratio)) c.a = 0;
    out[i] = c;
  }
}

}  // namespace engine

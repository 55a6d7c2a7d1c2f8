#pragma once
// "Unlit/CircleRect": a UI shader that draws an image as a rounded rectangle.
//
// The image's texture coordinates (0..1 across the rectangle, as for a sprite that fills its
// texture) are mapped onto a box "_RadiusRatio" wide and 1 high, so the ratio is the rectangle's
// width over its height and corners stay round on wide images. The corner radius is half the
// box's shorter side times "_RadiusScale" / 2: 1 rounds the corners to half that, 2 makes the ends
// full half-circles (a circle on a square image). Pixels whose centres fall outside the rounded box
// are transparent; inside, the colour is texel × vertex colour × "_Color", as "UI/Default" draws.
// A ratio that is not positive counts as 1; the scale is clamped to 0..2.
#include <span>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/render/Shader.h"

namespace engine {

class CircleRectShader final : public Shader {
 public:
  static constexpr std::string_view ShaderName = "Unlit/CircleRect";
  static constexpr std::string_view RadiusScaleName = "_RadiusScale";
  static constexpr std::string_view RadiusRatioName = "_RadiusRatio";

  CircleRectShader();

  bool hasUIStage() const override { return true; }
  void ShadeUI(std::span<const UIFragment> fragments, std::span<Color> out, const Material& material) const override;

  // Whether a texture coordinate lies inside the rounded box (the rule above).
  static bool Inside(Vector2 uv, float radiusScale, float radiusRatio);
};

}  // namespace engine

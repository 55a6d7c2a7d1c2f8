#pragma once
// The eye-blink full-screen pass, included in the build as "Effects/EyeBlink". Two lids close
// from the top and the bottom edge towards the horizontal centre line; the opening is an arc.
// With u the pixel centre's column from -0.5 (left) to 0.5 (right) and v its distance from the
// centre line, 0 on it and 1 at the top and bottom edges:
//   open(u) = "_pointY" - "_waveScale" * u * u
//   keep    = clamp((open(u) - v) / "_lineWidth", 0, 1)   (a step at open(u) when the width is <= 0)
// and the pixel's red, green and blue are multiplied by keep (8-bit targets: by round(keep * 255)
// / 255, rounded); alpha is kept. "_pointY" 0 is closed, values past 1 + "_lineWidth" open.
// Non-finite properties copy the frame unchanged.
#include <string_view>
#include <vector>

#include "engine/render/Shader.h"

namespace engine {

class EyeBlinkShader final : public Shader {
 public:
  static constexpr std::string_view ShaderName = "Effects/EyeBlink";
  static constexpr std::string_view LineWidthProperty = "_lineWidth";
  static constexpr std::string_view WaveScaleProperty = "_waveScale";
  static constexpr std::string_view PointYProperty = "_pointY";

  EyeBlinkShader();
  void Blit(const Texture& src, RenderTexture& dst, const Material& material) const override;

  // The fraction of a pixel's colour that stays, as the pass computes it (for tests and tools).
  static float Keep(float u, float v, float pointY, float waveScale, float lineWidth);

 private:
  // waveScale * u * u per column, kept while the width and the scale stay, so that a frame of a
  // steady size allocates nothing. An instance is used by one player, on its thread.
  mutable std::vector<float> m_columnTerm;
  mutable int m_columnWidth = -1;
  mutable float m_columnScale = 0;
  mutable float m_columnLow = 0;  // the smallest and largest term, which bound whole rows
  mutable float m_columnHigh = 0;
};

}  // namespace engine

#pragma once
// The glitch full-screen pass, included in the build as "Effects/Glitch". With I = "_Intensity"
// clamped to 0..1 (0, a negative or a non-finite value copies the frame unchanged):
// - the frame is cut into bands of max(1, height / BandsPerFrame) rows; a band is displaced when
//   its first noise value is below I / 2, by round((2 * second value - 1) * I * MaxShift * width)
//   pixels to the right (negative: to the left);
// - the colour channels split: red is read round(I * MaxSplit * width) pixels to the right of
//   green and alpha, blue as far to the left;
// - reads past a side take the edge column.
// The noise is a hash of the frame number and the band, so one frame always gives the same
// picture and the next frame another.
#include <cstdint>
#include <string_view>

#include "engine/render/Shader.h"

namespace engine {

class GlitchShader final : public Shader {
 public:
  static constexpr std::string_view ShaderName = "Effects/Glitch";
  static constexpr std::string_view IntensityProperty = "_Intensity";
  static constexpr int BandsPerFrame = 24;
  static constexpr float MaxShift = 0.2f;
  static constexpr float MaxSplit = 0.02f;

  GlitchShader();
  void Blit(const Texture& src, RenderTexture& dst, const Material& material) const override;

  // The pass's parts, for tests and tools: the band height of a frame, a band's shift in pixels
  // for a frame seed, and the channel split in pixels. `intensity` is already clamped to 0..1.
  static int BandHeight(int height);
  static int BandShift(std::uint64_t seed, int band, float intensity, int width);
  static int ChannelSplit(float intensity, int width);
  // The seed of the frame being drawn: the current player's frame number.
  static std::uint64_t FrameSeed();
};

}  // namespace engine

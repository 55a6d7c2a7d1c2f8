/*
 * Shifts horizontal bands of the picture sideways and pulls red and blue apart, by amounts that
 * follow the material's intensity. Blit derives a seed from the frame count, picks a shift for
 * each band from hashed noise and one channel split for the whole frame, then hands the rows to
 * the packed or the float row function. The noise depends only on seed and band, so the same frame
 * count, intensity and size give the same pattern.
 */
#include "engine/render/GlitchShader.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Time.h"
#include "engine/render/EffectRowKernels.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

const bool kIncluded =
    ShaderRegistry::AddBuiltin(std::string(GlitchShader::ShaderName), [] { return std::make_shared<GlitchShader>(); });

// SplitMix64's finaliser: a well-mixed 64-bit value for each (seed, band).
std::uint64_t Mix(std::uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The two noise values of a band, each in [0, 1).
void BandNoise(std::uint64_t seed, int band, float& first, float& second) {
  const std::uint64_t h = Mix(seed * 0x100000001B3ull ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(band)));
  // The two values use separate bits of the hash, 40 to 63 and 16 to 39. A float holds 24 bits
  // exactly, so the largest value is 16777215 / 16777216 and never rounds up to 1.
  first = static_cast<float>(h >> 40) * (1.0f / 16777216.0f);
  second = static_cast<float>((h >> 16) & 0xFFFFFF) * (1.0f / 16777216.0f);
}

// One row of packed pixels: green and alpha from column x - shift, red from x - shift + split,
// blue from x - shift - split, each clamped to the row. The middle, where no read is clamped,
// goes to the row kernel; the edges take the clamped form.
void GlitchRow32(const std::uint32_t* in, std::uint32_t* out, int width, int shift, int split) {
  auto at = [&](int x) { return in[std::clamp(x, 0, width - 1)]; };
  // With a split of 0 or more, blue reads furthest left and sets begin, while red reads furthest
  // right and sets end. Width 100, shift -5 and split 2 give 0 and 93: column 92 reads red from
  // 99, the last one. Clamping end to at least begin makes the three loops cover each column once.
  const int begin = std::clamp(shift + split, 0, width);
  const int end = std::clamp(width + shift - split, begin, width);
  for (int x = 0; x < begin; ++x)
    out[x] =
        (at(x - shift + split) & 0x000000FFu) | (at(x - shift) & 0xFF00FF00u) | (at(x - shift - split) & 0x00FF0000u);
  effect_kernels::ActiveKernels().glitchRow({in, out, begin, end, split - shift, -shift, -shift - split});
  for (int x = end; x < width; ++x)
    out[x] =
        (at(x - shift + split) & 0x000000FFu) | (at(x - shift) & 0xFF00FF00u) | (at(x - shift - split) & 0x00FF0000u);
}

void GlitchRowFloat(const Color* in, Color* out, int width, int shift, int split) {
  auto at = [&](int x) -> const Color& { return in[std::clamp(x, 0, width - 1)]; };
  for (int x = 0; x < width; ++x) {
    const Color& mid = at(x - shift);
    out[x] = Color(at(x - shift + split).r, mid.g, at(x - shift - split).b, mid.a);
  }
}

}  // namespace

GlitchShader::GlitchShader()
    : Shader(std::string(ShaderName), {{std::string(IntensityProperty), ShaderPropertyType::Float, {0, 0, 0, 0}}}) {}

// At least 1, because Blit takes the row number modulo this height.
int GlitchShader::BandHeight(int height) { return std::max(1, height / BandsPerFrame); }

int GlitchShader::BandShift(std::uint64_t seed, int band, float intensity, int width) {
  float first = 0, second = 0;
  BandNoise(seed, band, first, second);
  // About intensity / 2 of the bands move, half of them at full intensity; the others keep a shift
  // of 0.
  if (!(first < intensity * 0.5f)) return 0;
  // Maps the second value to -1 up to 1: 0.5 gives no shift, and 0.75 gives half the largest
  // shift, to the right when positive.
  return static_cast<int>(std::lround((2.0f * second - 1.0f) * intensity * MaxShift * static_cast<float>(width)));
}

int GlitchShader::ChannelSplit(float intensity, int width) {
  return static_cast<int>(std::lround(intensity * MaxSplit * static_cast<float>(width)));
}

std::uint64_t GlitchShader::FrameSeed() { return static_cast<std::uint64_t>(Time::frameCount()); }

void GlitchShader::Blit(const Texture& src, RenderTexture& dst, const Material& material) const {
  const float raw = material.GetFloat(IntensityProperty);
  const int width = dst.width(), height = dst.height();
  // Written as a negation so that NaN also takes the plain copy.
  if (!(raw > 0) || !std::isfinite(raw) || width == 0 || height == 0) {
    Graphics::Blit(src, dst);
    return;
  }
  const float intensity = std::min(raw, 1.0f);
  const std::uint64_t seed = FrameSeed();
  const int bandHeight = BandHeight(height);
  const int split = ChannelSplit(intensity, width);
  const bool sameSize = src.width() == width && src.height() == height;
  if (!sameSize || src.isFloat() != dst.isFloat()) {
    // Rows read sideways from themselves, so a resampled source needs a frame of its own.
    RenderTexture resampled(width, height, 0, dst.renderFormat());
    Graphics::Blit(src, resampled);
    // The copy has the size and format of dst, so the nested call goes on to the row loop, which
    // also counts the update.
    Blit(resampled, dst, material);
    return;
  }
  int shift = 0;
  for (int y = 0; y < height; ++y) {
    // Drawn at the first row of a band and kept for its remaining rows, so the band moves as one
    // piece.
    if (y % bandHeight == 0) shift = BandShift(seed, y / bandHeight, intensity, width);
    const std::size_t row = static_cast<std::size_t>(y) * width;
    if (!dst.isFloat()) {
      static_assert(sizeof(Color32) == sizeof(std::uint32_t));
      const auto* in = reinterpret_cast<const std::uint32_t*>(src.pixels32().data());
      auto* out = reinterpret_cast<std::uint32_t*>(dst.colorBuffer32().data());
      GlitchRow32(in + row, out + row, width, shift, split);
    } else {
      GlitchRowFloat(src.pixelsFloat().data() + row, dst.colorBufferFloat().data() + row, width, shift, split);
    }
  }
  dst.IncrementUpdateCount();
}

}  // namespace engine

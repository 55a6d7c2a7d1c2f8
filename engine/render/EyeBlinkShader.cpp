#include "engine/render/EyeBlinkShader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/render/EffectRowKernels.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/raster/PackedPixel.h"

namespace engine {
namespace {

std::vector<ShaderProperty> Properties() {
  return {{std::string(EyeBlinkShader::LineWidthProperty), ShaderPropertyType::Float, {0.6f, 0, 0, 0}},
          {std::string(EyeBlinkShader::WaveScaleProperty), ShaderPropertyType::Float, {1.65f, 0, 0, 0}},
          {std::string(EyeBlinkShader::PointYProperty), ShaderPropertyType::Float, {1.2f, 0, 0, 0}}};
}

const bool kIncluded = ShaderRegistry::AddBuiltin(std::string(EyeBlinkShader::ShaderName),
                                                  [] { return std::make_shared<EyeBlinkShader>(); });

// Distance of row y's centre from the horizontal centre line, 0 on it and 1 at the edges.
float RowDistance(int y, int height) { return std::fabs((static_cast<float>(y) + 0.5f) / height - 0.5f) * 2.0f; }

// A row under a lid: black with each pixel's alpha. Four pixels at a time in the compiler's
// generic vectors, so the loop is vector code at any optimisation level.
void AlphaOnlyRow(const std::uint32_t* in, std::uint32_t* out, int count) {
  using U4 = std::uint32_t __attribute__((vector_size(16)));
  const U4 mask = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
  int x = 0;
  for (; x + 4 <= count; x += 4) {
    U4 v;
    std::memcpy(&v, in + x, sizeof v);
    v &= mask;
    std::memcpy(out + x, &v, sizeof v);
  }
  for (; x < count; ++x) out[x] = in[x] & 0xFF000000u;
}

}  // namespace

EyeBlinkShader::EyeBlinkShader() : Shader(std::string(ShaderName), Properties()) {}

float EyeBlinkShader::Keep(float u, float v, float pointY, float waveScale, float lineWidth) {
  // The same association as the pass, so that both round alike.
  const float d = (pointY - v) - waveScale * u * u;
  if (!(lineWidth > 0) || !std::isfinite(1.0f / lineWidth)) return d > 0 ? 1.0f : 0.0f;
  return raster_detail::Clamp01(d * (1.0f / lineWidth));
}

void EyeBlinkShader::Blit(const Texture& src, RenderTexture& dst, const Material& material) const {
  const float lineWidth = material.GetFloat(LineWidthProperty);
  const float waveScale = material.GetFloat(WaveScaleProperty);
  const float pointY = material.GetFloat(PointYProperty);
  const int width = dst.width(), height = dst.height();
  if (!std::isfinite(lineWidth) || !std::isfinite(waveScale) || !std::isfinite(pointY) || width == 0 || height == 0) {
    Graphics::Blit(src, dst);
    return;
  }
  if (m_columnWidth != width || m_columnScale != waveScale) {
    m_columnTerm.resize(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / width - 0.5f;
      m_columnTerm[static_cast<std::size_t>(x)] = waveScale * u * u;
    }
    const auto [low, high] = std::minmax_element(m_columnTerm.begin(), m_columnTerm.end());
    m_columnLow = *low;
    m_columnHigh = *high;
    m_columnWidth = width;
    m_columnScale = waveScale;
  }
  // A width too small to invert is a hard edge as well.
  const bool step = !(lineWidth > 0) || !std::isfinite(1.0f / lineWidth);
  const float inverseWidth = step ? 0.0f : 1.0f / lineWidth;
  const bool sameSize = src.width() == width && src.height() == height;

  if (!dst.isFloat()) {
    auto out = dst.colorBuffer32();
    std::span<const Color32> in = src.pixels32();
    if (!sameSize || in.size() != out.size()) {
      Graphics::Blit(src, dst);  // resample or convert first, then shade in place
      in = out;
    }
    static_assert(sizeof(Color32) == sizeof(std::uint32_t));
    const auto* inRows = reinterpret_cast<const std::uint32_t*>(in.data());
    auto* outRows = reinterpret_cast<std::uint32_t*>(out.data());
    const auto blinkRow = effect_kernels::ActiveKernels().blinkRow;
    for (int y = 0; y < height; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * width;
      const float rowOpen = pointY - RowDistance(y, height);
      // Rows wholly under a lid or wholly open skip the weights. Subtraction and multiplication
      // round monotonically, so these bounds hold for every pixel the kernel would compute.
      if (rowOpen - m_columnLow <= 0) {
        AlphaOnlyRow(inRows + row, outRows + row, width);
      } else if (step ? rowOpen - m_columnHigh > 0 : (rowOpen - m_columnHigh) * inverseWidth >= 1) {
        if (inRows != outRows) std::memcpy(outRows + row, inRows + row, static_cast<std::size_t>(width) * 4);
      } else {
        blinkRow({inRows + row, outRows + row, m_columnTerm.data(), width, rowOpen, inverseWidth, step});
      }
    }
  } else {
    auto out = dst.colorBufferFloat();
    std::span<const Color> in = src.pixelsFloat();
    if (!sameSize || in.size() != out.size()) {
      Graphics::Blit(src, dst);
      in = out;
    }
    for (int y = 0; y < height; ++y) {
      const float rowOpen = pointY - RowDistance(y, height);
      const std::size_t row = static_cast<std::size_t>(y) * width;
      for (int x = 0; x < width; ++x) {
        const float d = rowOpen - m_columnTerm[static_cast<std::size_t>(x)];
        const float keep = step ? (d > 0 ? 1.0f : 0.0f) : raster_detail::Clamp01(d * inverseWidth);
        const Color c = in[row + x];
        out[row + x] = Color(c.r * keep, c.g * keep, c.b * keep, c.a);
      }
    }
  }
  dst.IncrementUpdateCount();
}

}  // namespace engine

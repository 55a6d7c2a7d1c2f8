#include "engine/render/raster/RasterSpans.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/render/PixelFill.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/raster/PackedPixel.h"
#include "engine/render/raster/SpanKernels.h"

namespace engine::raster_detail {
namespace {

using Setup = Rasterizer::Setup;

// Applies the stencil test and its operation to one stencil value; true when the test passes.
inline bool StencilPass(const Setup& s, std::uint8_t& value) {
  const StencilState& st = s.stencil;
  const int ref = st.reference & st.readMask;
  const int cur = value & st.readMask;
  bool pass = true;
  switch (st.compare) {
    case CompareFunction::Never:
      pass = false;
      break;
    case CompareFunction::Less:
      pass = ref < cur;
      break;
    case CompareFunction::Equal:
      pass = ref == cur;
      break;
    case CompareFunction::LessEqual:
      pass = ref <= cur;
      break;
    case CompareFunction::Greater:
      pass = ref > cur;
      break;
    case CompareFunction::NotEqual:
      pass = ref != cur;
      break;
    case CompareFunction::GreaterEqual:
      pass = ref >= cur;
      break;
    case CompareFunction::Disabled:
    case CompareFunction::Always:
      break;
  }
  int next = value;
  switch (pass ? st.passOp : st.failOp) {
    case StencilOp::Keep:
      return pass;
    case StencilOp::Zero:
      next = 0;
      break;
    case StencilOp::Replace:
      next = st.reference;
      break;
    case StencilOp::IncrementSaturate:
      next = std::min(value + 1, 255);
      break;
    case StencilOp::DecrementSaturate:
      next = std::max(value - 1, 0);
      break;
    case StencilOp::Invert:
      next = ~value & 0xff;
      break;
    case StencilOp::IncrementWrap:
      next = (value + 1) & 0xff;
      break;
    case StencilOp::DecrementWrap:
      next = (value - 1) & 0xff;
      break;
  }
  value = static_cast<std::uint8_t>((value & ~st.writeMask) | (next & st.writeMask));
  return pass;
}

[[gnu::always_inline]] inline void Blend(Color32& d, float r, float g, float b, float a, std::uint8_t mask) {
  a = Clamp01(a);
  const float inv = 1.0f - a;
  const float sa = a * 255.0f;
  const auto mix = [&](float src, std::uint8_t dst) {
    return static_cast<std::uint8_t>(Clamp01(src) * sa + dst * inv + 0.5f);
  };
  if (mask == ColorWriteMask::All) {
    d = {mix(r, d.r), mix(g, d.g), mix(b, d.b), static_cast<std::uint8_t>(sa + d.a * inv + 0.5f)};
    return;
  }
  if (mask & ColorWriteMask::Red) d.r = mix(r, d.r);
  if (mask & ColorWriteMask::Green) d.g = mix(g, d.g);
  if (mask & ColorWriteMask::Blue) d.b = mix(b, d.b);
  if (mask & ColorWriteMask::Alpha) d.a = static_cast<std::uint8_t>(sa + d.a * inv + 0.5f);
}

inline void Blend(Color& d, float r, float g, float b, float a, std::uint8_t mask) {
  a = Clamp01(a);
  const float inv = 1.0f - a;
  if (mask & ColorWriteMask::Red) d.r = r * a + d.r * inv;
  if (mask & ColorWriteMask::Green) d.g = g * a + d.g * inv;
  if (mask & ColorWriteMask::Blue) d.b = b * a + d.b * inv;
  if (mask & ColorWriteMask::Alpha) d.a = a + d.a * inv;
}

template <class Dst>
Dst* TargetRow(const Setup& s, int y);
template <>
Color32* TargetRow<Color32>(const Setup& s, int y) {
  return s.dst32 + static_cast<std::size_t>(y) * s.width;
}
template <>
Color* TargetRow<Color>(const Setup& s, int y) {
  return s.dstFloat + static_cast<std::size_t>(y) * s.width;
}

// The 8-bit texel blend at texel-space coordinates (u * width - 0.5, ...): weights in 1/256
// steps, indices wrapped at the edges. Coordinates that are not finite or far outside take the
// general sampler.
[[gnu::always_inline]] inline std::uint32_t Bilinear32Packed(const TexelView& view, float fx, float fy) {
  constexpr float kLimit = 1.0e6f;
  // NaN fails every comparison and so takes the general path, which handles it.
  if (fx > -kLimit && fx < kLimit && fy > -kLimit && fy < kLimit) {
    const float x0 = std::floor(fx), y0 = std::floor(fy);
    // fx - x0 is exact and below 1, so the weights are 0..255.
    const auto tx = static_cast<std::uint32_t>((fx - x0) * 256.0f);
    const auto ty = static_cast<std::uint32_t>((fy - y0) * 256.0f);
    return BlendQuadWrapped32(view, static_cast<int>(x0), static_cast<int>(y0), tx, ty);
  }
  return Pack(SampleBilinear(view, (fx + 0.5f) / static_cast<float>(view.width),
                             (fy + 0.5f) / static_cast<float>(view.height)));
}

[[gnu::always_inline]] inline Color Bilinear32(const TexelView& view, float fx, float fy) {
  const std::uint32_t c = Bilinear32Packed(view, fx, fy);
  constexpr float k = 1.0f / 255.0f;
  return {static_cast<float>(c & 0xFF) * k, static_cast<float>((c >> 8) & 0xFF) * k,
          static_cast<float>((c >> 16) & 0xFF) * k, static_cast<float>(c >> 24) * k};
}

// One colour over the whole span into an 8-bit target without stencil or channel masks (solid
// panels, backgrounds): a fill when opaque, else one multiply-add per channel. The arithmetic is
// the general path's to within one step of 255.
bool FillSolidSpan(const Setup& s, const Span& sp, Color32* row) {
  if (s.stencilPlane || s.colorMask != ColorWriteMask::All) return false;
  if (sp.dattr[0] != 0 || sp.dattr[1] != 0 || sp.dattr[2] != 0 || sp.dattr[3] != 0) return false;
  const float a = sp.attr[3];
  if ((s.alphaClip && a < 0.001f) || a <= 0.0f) return true;
  const float ca = Clamp01(a), sa = ca * 255.0f;
  const float sr = Clamp01(sp.attr[0]) * sa, sg = Clamp01(sp.attr[1]) * sa, sb = Clamp01(sp.attr[2]) * sa;
  Color32* out = row + sp.x0;
  if (ca >= 1.0f) {
    const Color32 c{static_cast<std::uint8_t>(sr + 0.5f), static_cast<std::uint8_t>(sg + 0.5f),
                    static_cast<std::uint8_t>(sb + 0.5f), 255};
    FillPixels(out, static_cast<std::size_t>(sp.count), c);
    return true;
  }
  const std::uint32_t src = Pack({sp.attr[0], sp.attr[1], sp.attr[2], 1});
  const auto a8 = static_cast<std::uint32_t>(sa + 0.5f);
  if (a8 == 0) return true;
  ActiveSpanKernels().solidRow({src, a8, reinterpret_cast<Packed*>(out), sp.count});
  return true;
}

// Sprites and glyphs, the common case: an 8-bit texture into an 8-bit target with one vertex
// colour over the span and no stencil or channel mask, sampled, tinted and blended in fixed
// point. Matches the float path to within one step of 255.
bool FillTexturedSpan32(const Setup& s, const Span& sp, Color32* row) {
  if (s.stencilPlane || s.colorMask != ColorWriteMask::All || !s.texture.texels32) return false;
  if (sp.dattr[0] != 0 || sp.dattr[1] != 0 || sp.dattr[2] != 0 || sp.dattr[3] != 0) return false;
  const std::uint32_t tint = Pack({sp.attr[0], sp.attr[1], sp.attr[2], sp.attr[3]});
  if ((tint >> 24) == 0) return true;
  const TexelView& view = s.texture;
  const bool point = view.filter == FilterMode::Point;
  const auto w = static_cast<float>(view.width), h = static_cast<float>(view.height);
  const float bias = point ? 0.0f : 0.5f;
  const float fx0 = sp.attr[4] * w - bias, dfx = sp.dattr[4] * w;
  const float fy0 = sp.attr[5] * h - bias, dfy = sp.dattr[5] * h;
  auto* out = reinterpret_cast<Packed*>(row + sp.x0);
  static_assert(sizeof(Color32) == 4);
  const SpanKernels& kernels = ActiveSpanKernels();
  // Texels on pixel centres one to one (glyphs, sprites at native size): bilinear weights are
  // zero, so the texels are read straight.
  if (!point && dfy == 0 && std::fabs(dfx - 1) < 1e-5f) {
    const float rx = std::round(fx0), ry = std::round(fy0);
    if (std::fabs(fx0 - rx) < 1e-3f && std::fabs(fy0 - ry) < 1e-3f && rx >= 0 && ry >= 0 &&
        rx + static_cast<float>(sp.count) <= w && ry < h) {
      const Color32* src = view.texels32 + static_cast<std::size_t>(ry) * view.width + static_cast<std::size_t>(rx);
      kernels.texelRow({src, tint, out, sp.count});
      return true;
    }
  }
  // Magnified or minified sprites: texel coordinates stepped in 16.16 fixed point (while the
  // span stays well inside that range; drift is under 1/65536 texel a pixel).
  const float lastX = fx0 + dfx * static_cast<float>(sp.count), lastY = fy0 + dfy * static_cast<float>(sp.count);
  constexpr float kFixedLimit = 16384.0f;
  if (!point && std::fabs(fx0) < kFixedLimit && std::fabs(fy0) < kFixedLimit && std::fabs(lastX) < kFixedLimit &&
      std::fabs(lastY) < kFixedLimit) {
    auto fixed = [](float v) { return static_cast<std::int32_t>(std::lround(v * 65536.0f)); };
    kernels.texturedRow({&view, fixed(fx0), fixed(fy0), fixed(dfx), fixed(dfy), tint, out, sp.count});
    return true;
  }
  for (int k = 0; k < sp.count; ++k) {
    const auto fk = static_cast<float>(k);
    const float fx = fx0 + dfx * fk, fy = fy0 + dfy * fk;
    std::uint32_t c;
    if (point) {
      const int x = WrapTexelCoord(SafeFloorToInt(fx), view.width, view.wrap);
      const int y = WrapTexelCoord(SafeFloorToInt(fy), view.height, view.wrap);
      std::memcpy(&c, view.texels32 + static_cast<std::size_t>(y) * view.width + x, 4);
    } else {
      c = Bilinear32Packed(view, fx, fy);
    }
    ShadeOver(c, tint, out[k]);
  }
  return true;
}

// The built-in UI path: texel * colour, alpha clip, stencil, blend; one instance per target and
// texture storage so the loop has no format branches.
template <class Dst, int kTex>
void FillSpan(const Setup& s, const Span& sp) {
  Dst* row = TargetRow<Dst>(s, sp.y);
  if constexpr (kTex == kNoTexture && std::is_same_v<Dst, Color32>) {
    if (FillSolidSpan(s, sp, row)) return;
  }
  if constexpr (kTex == kTexture32 && std::is_same_v<Dst, Color32>) {
    if (FillTexturedSpan32(s, sp, row)) return;
  }
  std::uint8_t* stencil = s.stencilPlane ? s.stencilPlane + static_cast<std::size_t>(sp.y) * s.width : nullptr;
  const bool point = s.texture.filter == FilterMode::Point;
  [[maybe_unused]] const auto texW = static_cast<float>(s.texture.width), texH = static_cast<float>(s.texture.height);
  for (int k = 0; k < sp.count; ++k) {
    const auto fk = static_cast<float>(k);
    float r = sp.attr[0] + sp.dattr[0] * fk;
    float g = sp.attr[1] + sp.dattr[1] * fk;
    float b = sp.attr[2] + sp.dattr[2] * fk;
    float a = sp.attr[3] + sp.dattr[3] * fk;
    if constexpr (kTex != kNoTexture) {
      const float u = sp.attr[4] + sp.dattr[4] * fk;
      const float v = sp.attr[5] + sp.dattr[5] * fk;
      Color t;
      if constexpr (kTex == kTexture32) {
        t = point ? SamplePoint(s.texture, u, v) : Bilinear32(s.texture, u * texW - 0.5f, v * texH - 0.5f);
      } else {
        t = point ? SamplePoint(s.texture, u, v) : SampleBilinear(s.texture, u, v);
      }
      r *= t.r;
      g *= t.g;
      b *= t.b;
      a *= t.a;
    }
    if (s.alphaClip && a < 0.001f) continue;
    const int x = sp.x0 + k;
    if (stencil && !StencilPass(s, stencil[x])) continue;
    if (a <= 0.0f || s.colorMask == 0) continue;
    Blend(row[x], r, g, b, a, s.colorMask);
  }
}

}  // namespace

FillFn SelectFill(bool floatTarget, TexKind kind) {
  static constexpr FillFn k32[3] = {FillSpan<Color32, kNoTexture>, FillSpan<Color32, kTexture32>,
                                    FillSpan<Color32, kTextureFloat>};
  static constexpr FillFn kFloat[3] = {FillSpan<Color, kNoTexture>, FillSpan<Color, kTexture32>,
                                       FillSpan<Color, kTextureFloat>};
  return floatTarget ? kFloat[kind] : k32[kind];
}

void WriteShadedSpan(const Setup& s, int y, int x0, std::span<const Color> colours) {
  std::uint8_t* stencil = s.stencilPlane ? s.stencilPlane + static_cast<std::size_t>(y) * s.width : nullptr;
  for (std::size_t k = 0; k < colours.size(); ++k) {
    const Color c = colours[k];
    if (s.alphaClip && c.a < 0.001f) continue;
    const int x = x0 + static_cast<int>(k);
    if (stencil && !StencilPass(s, stencil[x])) continue;
    if (c.a <= 0.0f || s.colorMask == 0) continue;
    if (s.dst32) {
      Blend(TargetRow<Color32>(s, y)[x], c.r, c.g, c.b, c.a, s.colorMask);
    } else {
      Blend(TargetRow<Color>(s, y)[x], c.r, c.g, c.b, c.a, s.colorMask);
    }
  }
}

}  // namespace engine::raster_detail

/*
 * Draws triangles into an 8-bit or float render texture on the CPU. A draw call resolves its state
 * once in Begin, passes its triangles to Triangle, and closes with End. Triangle cuts each one
 * into horizontal spans of covered pixels, which go either to a fill function chosen for the
 * target and texture formats or, when the material's shader has a UI stage, through that shader.
 * Both routes then apply alpha clip, stencil and blending in the same order. The 8-bit fills try a
 * fixed-point fast path first and use the float loop when it declines.
 */
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/app/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Positions are snapped to 1/256 pixel; edge functions are exact 64-bit integers in those units.
namespace {
constexpr int kSubBits = 8;
constexpr std::int64_t kSub = 1 << kSubBits;
// The centre of pixel p lies at p * 256 + 128 in these units.
constexpr std::int64_t kHalf = kSub / 2;

// C++ division truncates towards zero, which is wrong for negative coordinates, so both helpers
// handle the sign themselves. d must be positive. FloorDiv(-1, 256) is -1, while CeilDiv(-1, 256)
// is 0 and CeilDiv(1, 256) is 1.
std::int64_t FloorDiv(std::int64_t n, std::int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
std::int64_t CeilDiv(std::int64_t n, std::int64_t d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }

// The values index the tables in SelectFill, so the order here and there must agree.
enum TexKind { kNoTexture = 0, kTexture32 = 1, kTextureFloat = 2 };

// One covered run of a row: attributes at the centre of pixel x0 and their change per pixel.
struct Span {
  int y = 0;
  int x0 = 0;
  int count = 0;
  float attr[6] = {};   // r, g, b, a, u, v
  float dattr[6] = {};
};
}  // namespace

// The state of one draw call, filled by Begin and then only read by the triangles and spans.
struct Rasterizer::Setup {
  TexelView texture;
  TexKind texKind = kNoTexture;
  Vector2 uvScale{1, 1};
  Vector2 uvOffset{0, 0};
  Color tint = Color::white();
  // The defaults describe an empty area: the upper bound lies below the lower one.
  int clipX0 = 0, clipY0 = 0, clipX1 = -1, clipY1 = -1;  // inclusive pixel bounds
  StencilState stencil;
  // Null when the stencil is inactive, which the fills take as leave to skip the test.
  std::uint8_t* stencilPlane = nullptr;
  bool alphaClip = false;
  std::uint8_t colorMask = ColorWriteMask::All;
  // Set only from a material's shader, so material is not null whenever this is set.
  const Shader* uiShader = nullptr;
  const Material* material = nullptr;
  int width = 0;
  // Begin sets the pointer that matches the target's format and nulls the other.
  Color32* dst32 = nullptr;
  Color* dstFloat = nullptr;
  void (*fill)(const Setup&, const Span&) = nullptr;
};

namespace {

using Setup = Rasterizer::Setup;

// Applies the stencil test and its operation to one stencil value; true when the test passes.
inline bool StencilPass(const Setup& s, std::uint8_t& value) {
  const StencilState& st = s.stencil;
  // The read mask limits the comparison only; the operations below work on the full stored value.
  const int ref = st.reference & st.readMask;
  const int cur = value & st.readMask;
  bool pass = true;
  // The reference stands on the left: Less passes when the reference is below the stored value.
  switch (st.compare) {
    case CompareFunction::Never: pass = false; break;
    case CompareFunction::Less: pass = ref < cur; break;
    case CompareFunction::Equal: pass = ref == cur; break;
    case CompareFunction::LessEqual: pass = ref <= cur; break;
    case CompareFunction::Greater: pass = ref > cur; break;
    case CompareFunction::NotEqual: pass = ref != cur; break;
    case CompareFunction::GreaterEqual: pass = ref >= cur; break;
    case CompareFunction::Disabled:
    case CompareFunction::Always: break;
  }
  int next = value;
  // A failed test can also change the stencil, through failOp, even though the pixel is not drawn.
  switch (pass ? st.passOp : st.failOp) {
    case StencilOp::Keep: return pass;
    case StencilOp::Zero: next = 0; break;
    case StencilOp::Replace: next = st.reference; break;
    case StencilOp::IncrementSaturate: next = std::min(value + 1, 255); break;
    case StencilOp::DecrementSaturate: next = std::max(value - 1, 0); break;
    case StencilOp::Invert: next = ~value & 0xff; break;
    case StencilOp::IncrementWrap: next = (value + 1) & 0xff; break;
    case StencilOp::DecrementWrap: next = (value - 1) & 0xff; break;
  }
  // Bits outside the write mask keep their old value: with 0x05 stored, next 0xFF and mask 0x02,
  // the result is 0x07.
  value = static_cast<std::uint8_t>((value & ~st.writeMask) | (next & st.writeMask));
  return pass;
}

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Source-over blending with straight alpha. The 0.5 rounds to nearest: white at alpha 0.5 over 0
// gives 127.5 + 0.5 = 128. Since the weights add up to one, the sum stays at or below 255.5 and
// still truncates to 255. The target's alpha becomes a + d.a * (1 - a), not a product with the
// source alpha.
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

// Only alpha is clamped here; colours above 1 are kept in a float target.
inline void Blend(Color& d, float r, float g, float b, float a, std::uint8_t mask) {
  a = Clamp01(a);
  const float inv = 1.0f - a;
  if (mask & ColorWriteMask::Red) d.r = r * a + d.r * inv;
  if (mask & ColorWriteMask::Green) d.g = g * a + d.g * inv;
  if (mask & ColorWriteMask::Blue) d.b = b * a + d.b * inv;
  if (mask & ColorWriteMask::Alpha) d.a = a + d.a * inv;
}

// Only the row type that matches the target's format may be asked for, as the other pointer is
// null.
template <class Dst>
Dst* TargetRow(const Setup& s, int y);
template <>
Color32* TargetRow<Color32>(const Setup& s, int y) { return s.dst32 + static_cast<std::size_t>(y) * s.width; }
template <>
Color* TargetRow<Color>(const Setup& s, int y) { return s.dstFloat + static_cast<std::size_t>(y) * s.width; }

// The built-in UI path: texel * colour, alpha clip, stencil, blend; one instance per target and
// texture storage so the loop has no format branches.
// Linear blend of two packed RGBA8 texels with an 8-bit weight t (0..255 of 256), two channels
// per 32-bit lane pass.
[[gnu::always_inline]] inline std::uint32_t LerpTexel(std::uint32_t c0, std::uint32_t c1, std::uint32_t t) {
  // Channels sit 16 bits apart and the weights add up to 256, so a channel reaches at most 255 *
  // 256 = 65280 and cannot carry into its neighbour. Blending 0 and 200 at t = 128 gives 25600 >>
  // 8 = 100.
  const std::uint32_t rb = ((((c0 & 0x00FF00FFu) * (256 - t)) + ((c1 & 0x00FF00FFu) * t)) >> 8) & 0x00FF00FFu;
  // Green and alpha were shifted down before the multiply, so their products already end in the
  // right bytes and need only the mask.
  const std::uint32_t ga = ((((c0 >> 8) & 0x00FF00FFu) * (256 - t)) + (((c1 >> 8) & 0x00FF00FFu) * t)) & 0xFF00FF00u;
  return rb | ga;
}

// Bilinear sample of an 8-bit texture at texel-space coordinates (u * width - 0.5, ...): the
// four texels inside the texture are blended in fixed point; edges and wrapping take the
// general sampler.
[[gnu::always_inline]] inline Color Bilinear32(const TexelView& view, float fx, float fy) {
  // NaN fails every comparison and so takes the general path, which handles it.
  if (fx >= 0 && fy >= 0 && fx < static_cast<float>(view.width - 1) && fy < static_cast<float>(view.height - 1)) {
    // The bounds above are strict, so x0 + 1 and y0 + 1 are still inside the texture. A texture
    // one texel wide or high never gets here.
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const auto tx = static_cast<std::uint32_t>((fx - static_cast<float>(x0)) * 256.0f);
    const auto ty = static_cast<std::uint32_t>((fy - static_cast<float>(y0)) * 256.0f);
    const Color32* p = view.texels32 + static_cast<std::size_t>(y0) * view.width + x0;
    std::uint32_t q[4];
    // Eight bytes are two neighbouring texels: q[0] and q[1] from this row, q[2] and q[3] from the
    // next.
    std::memcpy(&q[0], p, 8);
    std::memcpy(&q[2], p + view.width, 8);
    const std::uint32_t c = LerpTexel(LerpTexel(q[0], q[1], tx), LerpTexel(q[2], q[3], tx), ty);
    constexpr float k = 1.0f / 255.0f;
    return {static_cast<float>(c & 0xFF) * k, static_cast<float>((c >> 8) & 0xFF) * k,
            static_cast<float>((c >> 16) & 0xFF) * k, static_cast<float>(c >> 24) * k};
  }
  // Undoes the half-texel shift and the scaling by size, as the general sampler takes normalised
  // coordinates.
  return SampleBilinear(view, (fx + 0.5f) / static_cast<float>(view.width), (fy + 0.5f) / static_cast<float>(view.height));
}

// Red goes in the lowest byte and alpha in the highest, the layout that the packed helpers expect.
// Values are clamped and rounded: 0.5 becomes 128.
inline std::uint32_t Pack(Color c) {
  auto q = [](float v) { return static_cast<std::uint32_t>(Clamp01(v) * 255.0f + 0.5f); };
  return q(c.r) | q(c.g) << 8 | q(c.b) << 16 | q(c.a) << 24;
}

// x * m / 255, rounded, for 8-bit x and m.
[[gnu::always_inline]] inline std::uint32_t Mul255(std::uint32_t x, std::uint32_t m) {
  // Replaces the division by 255 with shifts: 200 * 128 + 128 = 25728, plus 25728 >> 8 = 100, is
  // 25828, and 25828 >> 8 = 100.
  const std::uint32_t t = x * m + 128;
  return (t + (t >> 8)) >> 8;
}

// "Over" blend of a packed texel with 8-bit alpha a (1..254) onto a packed target texel:
// rgb = src * a + dst * (1 - a), alpha = a + dst.a * (1 - a), two channels per lane.
[[gnu::always_inline]] inline std::uint32_t BlendPacked(std::uint32_t src, std::uint32_t dst, std::uint32_t a) {
  const std::uint32_t ia = 255 - a;
  src |= 0xFF000000u;  // so that the alpha lane computes a + dst.a * (1 - a)
  // The weights a and 255 - a add up to 255, so a lane holds at most 65025, and the rounding terms
  // added next still fit in 16 bits.
  std::uint32_t rb = (src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * ia;
  // Divides both lanes by 255 with rounding: 255 over 0 at a = 128 gives 32640 + 128 + 127 =
  // 32895, and 32895 >> 8 = 128.
  rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t ga = ((src >> 8) & 0x00FF00FFu) * a + ((dst >> 8) & 0x00FF00FFu) * ia;
  ga = (ga + 0x00800080u + ((ga >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return rb | ga;
}

// One colour over the whole span into an 8-bit target without stencil or channel masks (solid
// panels, backgrounds): a fill when opaque, else one multiply-add per channel. The arithmetic is
// the general path's to within one step of 255.
bool FillSolidSpan(const Setup& s, const Span& sp, Color32* row) {
  // False means the span was not handled and the caller must run the general loop; true means it
  // is finished, even if no pixel changed.
  if (s.stencilPlane || s.colorMask != ColorWriteMask::All) return false;
  if (sp.dattr[0] != 0 || sp.dattr[1] != 0 || sp.dattr[2] != 0 || sp.dattr[3] != 0) return false;
  const float a = sp.attr[3];
  if ((s.alphaClip && a < 0.001f) || a <= 0.0f) return true;
  const float ca = Clamp01(a), sa = ca * 255.0f;
  const float sr = Clamp01(sp.attr[0]) * sa, sg = Clamp01(sp.attr[1]) * sa, sb = Clamp01(sp.attr[2]) * sa;
  Color32* out = row + sp.x0;
  // At full alpha the target does not matter, so the pixels are overwritten without being read.
  if (ca >= 1.0f) {
    const Color32 c{static_cast<std::uint8_t>(sr + 0.5f), static_cast<std::uint8_t>(sg + 0.5f),
                    static_cast<std::uint8_t>(sb + 0.5f), 255};
    std::fill(out, out + sp.count, c);
    return true;
  }
  const std::uint32_t src = Pack({sp.attr[0], sp.attr[1], sp.attr[2], 1});
  const auto a8 = static_cast<std::uint32_t>(sa + 0.5f);
  // An alpha below half a step of 255 rounds to zero and would leave the target as it is.
  if (a8 == 0) return true;
  auto* px = reinterpret_cast<std::uint32_t*>(out);
  for (int k = 0; k < sp.count; ++k) px[k] = BlendPacked(src, px[k], a8);
  return true;
}

// Sprites and glyphs, the common case: an 8-bit texture into an 8-bit target with one vertex
// colour over the span and no stencil or channel mask, sampled, tinted and blended in fixed
// point. Matches the float path to within one step of 255.
bool FillTexturedSpan32(const Setup& s, const Span& sp, Color32* row) {
  // The same contract as FillSolidSpan: false hands the span back untouched.
  if (s.stencilPlane || s.colorMask != ColorWriteMask::All || !s.texture.texels32) return false;
  if (sp.dattr[0] != 0 || sp.dattr[1] != 0 || sp.dattr[2] != 0 || sp.dattr[3] != 0) return false;
  const std::uint32_t tint = Pack({sp.attr[0], sp.attr[1], sp.attr[2], sp.attr[3]});
  const std::uint32_t tr = tint & 0xFF, tg = (tint >> 8) & 0xFF, tb = (tint >> 16) & 0xFF, ta = tint >> 24;
  if (ta == 0) return true;
  // A white opaque tint leaves texels as they are, so the four multiplies per pixel are skipped.
  const bool white = tint == 0xFFFFFFFFu;
  const TexelView& view = s.texture;
  const bool point = view.filter == FilterMode::Point;
  const auto w = static_cast<float>(view.width), h = static_cast<float>(view.height);
  // With bilinear filtering, whole numbers must fall on texel centres, hence the half-texel shift.
  // Point sampling floors the coordinate and needs none.
  const float bias = point ? 0.0f : 0.5f;
  const float fx0 = sp.attr[4] * w - bias, dfx = sp.dattr[4] * w;
  const float fy0 = sp.attr[5] * h - bias, dfy = sp.dattr[5] * h;
  std::uint32_t* out = reinterpret_cast<std::uint32_t*>(row + sp.x0);
  static_assert(sizeof(Color32) == 4);
  auto shade = [&](std::uint32_t c, std::uint32_t& dst) {
    if (!white)
      c = Mul255(c & 0xFF, tr) | Mul255((c >> 8) & 0xFF, tg) << 8 | Mul255((c >> 16) & 0xFF, tb) << 16 |
          Mul255(c >> 24, ta) << 24;
    // No separate alpha-clip test is needed: the smallest alpha above zero, 1 / 255 or about
    // 0.0039, already exceeds the 0.001 threshold.
    const std::uint32_t a = c >> 24;
    if (a != 0) dst = a == 255 ? c : BlendPacked(c, dst, a);
  };
  // Texels on pixel centres one to one (glyphs, sprites at native size): bilinear weights are
  // zero, so the texels are read straight.
  if (!point && dfy == 0 && std::fabs(dfx - 1) < 1e-5f) {
    // This path reads without wrapping, so the whole run must lie inside the row. The small
    // tolerances admit rounding noise in the interpolated coordinates.
    const float rx = std::round(fx0), ry = std::round(fy0);
    if (std::fabs(fx0 - rx) < 1e-3f && std::fabs(fy0 - ry) < 1e-3f && rx >= 0 && ry >= 0 &&
        rx + static_cast<float>(sp.count) <= w && ry < h) {
      const Color32* src = view.texels32 + static_cast<std::size_t>(ry) * view.width + static_cast<std::size_t>(rx);
      for (int k = 0; k < sp.count; ++k) {
        std::uint32_t c;
        std::memcpy(&c, src + k, 4);
        shade(c, out[k]);
      }
      return true;
    }
  }
  // Magnified or minified sprites: texel coordinates stepped in 16.16 fixed point (while the
  // span stays well inside that range; drift is under 1/65536 texel a pixel).
  const float lastX = fx0 + dfx * static_cast<float>(sp.count), lastY = fy0 + dfy * static_cast<float>(sp.count);
  // Below 16384 a coordinate times 65536 stays under 2^30 and fits a signed 32-bit value. The end
  // is checked at sp.count, not at the last pixel, because the loop steps once more after drawing
  // it. NaN fails the comparisons and falls to the last loop.
  constexpr float kFixedLimit = 16384.0f;
  if (!point && std::fabs(fx0) < kFixedLimit && std::fabs(fy0) < kFixedLimit && std::fabs(lastX) < kFixedLimit &&
      std::fabs(lastY) < kFixedLimit) {
    auto fixed = [](float v) { return static_cast<std::int32_t>(std::lround(v * 65536.0f)); };
    std::int32_t fu = fixed(fx0), fv = fixed(fy0);
    const std::int32_t du = fixed(dfx), dv = fixed(dfy);
    // The last column and row are excluded because the blend also reads the next texel.
    const auto wLimit = static_cast<std::uint32_t>(view.width - 1), hLimit = static_cast<std::uint32_t>(view.height - 1);
    for (int k = 0; k < sp.count; ++k, fu += du, fv += dv) {
      // The shift rounds down for negative values too: -1 gives texel -1, not 0.
      const std::int32_t x0 = fu >> 16, y0 = fv >> 16;
      std::uint32_t c;
      // A negative index becomes a huge unsigned number, so one comparison checks both ends.
      if (static_cast<std::uint32_t>(x0) < wLimit && static_cast<std::uint32_t>(y0) < hLimit) {
        // The top eight bits of the fraction are the weight: 1.5 is 0x18000, which gives x0 = 1
        // and tx = 0x80 = 128.
        const auto tx = static_cast<std::uint32_t>(fu >> 8) & 0xFF, ty = static_cast<std::uint32_t>(fv >> 8) & 0xFF;
        const Color32* p = view.texels32 + static_cast<std::size_t>(y0) * view.width + x0;
        std::uint32_t q[4];
        std::memcpy(&q[0], p, 8);
        std::memcpy(&q[2], p + view.width, 8);
        c = LerpTexel(LerpTexel(q[0], q[1], tx), LerpTexel(q[2], q[3], tx), ty);
      } else {
        const float fx = static_cast<float>(fu) / 65536.0f, fy = static_cast<float>(fv) / 65536.0f;
        c = Pack(SampleBilinear(view, (fx + 0.5f) / w, (fy + 0.5f) / h));
      }
      shade(c, out[k]);
    }
    return true;
  }
  // Handles point sampling and coordinates unfit for fixed point. Positions are computed from k,
  // not accumulated, so rounding error does not grow along the span.
  for (int k = 0; k < sp.count; ++k) {
    const auto fk = static_cast<float>(k);
    const float fx = fx0 + dfx * fk, fy = fy0 + dfy * fk;
    std::uint32_t c;
    if (point) {
      // The wrap mode is applied to the whole texel index, after flooring.
      const int x = WrapTexelCoord(SafeFloorToInt(fx), view.width, view.wrap);
      const int y = WrapTexelCoord(SafeFloorToInt(fy), view.height, view.wrap);
      std::memcpy(&c, view.texels32 + static_cast<std::size_t>(y) * view.width + x, 4);
    } else if (fx >= 0 && fy >= 0 && fx < w - 1 && fy < h - 1) {
      const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
      const auto tx = static_cast<std::uint32_t>((fx - static_cast<float>(x0)) * 256.0f);
      const auto ty = static_cast<std::uint32_t>((fy - static_cast<float>(y0)) * 256.0f);
      const Color32* p = view.texels32 + static_cast<std::size_t>(y0) * view.width + x0;
      std::uint32_t q[4];
      std::memcpy(&q[0], p, 8);
      std::memcpy(&q[2], p + view.width, 8);
      c = LerpTexel(LerpTexel(q[0], q[1], tx), LerpTexel(q[2], q[3], tx), ty);
    } else {
      // Edges and wrapping (and NaN) take the general sampler.
      c = Pack(SampleBilinear(view, (fx + 0.5f) / w, (fy + 0.5f) / h));
    }
    shade(c, out[k]);
  }
  return true;
}

// The general fill for one span. The format tests are resolved at compile time, so an instance
// contains only the fast path and sampling code that fit its target and texture.
template <class Dst, int kTex>
void FillSpan(const Setup& s, const Span& sp) {
  Dst* row = TargetRow<Dst>(s, sp.y);
  if constexpr (kTex == kNoTexture && std::is_same_v<Dst, Color32>) {
    if (FillSolidSpan(s, sp, row)) return;
  }
  if constexpr (kTex == kTexture32 && std::is_same_v<Dst, Color32>) {
    if (FillTexturedSpan32(s, sp, row)) return;
  }
  // The stencil plane has the target's width and is addressed by the same x as the colour row.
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
      // The interpolated colour already contains the vertex colour and tint; the texel multiplies
      // it.
      r *= t.r;
      g *= t.g;
      b *= t.b;
      a *= t.a;
    }
    // Must come before the stencil test: a clipped pixel leaves the stencil alone, which lets the
    // transparent parts of a texture cut the shape of a mask.
    if (s.alphaClip && a < 0.001f) continue;
    const int x = sp.x0 + k;
    if (stencil && !StencilPass(s, stencil[x])) continue;
    // Comes after the stencil step on purpose: a fully transparent pixel, or a draw with colour
    // writes off, still updates the stencil.
    if (a <= 0.0f || s.colorMask == 0) continue;
    Blend(row[x], r, g, b, a, s.colorMask);
  }
}

using FillFn = void (*)(const Setup&, const Span&);

// Rows are chosen by target format and columns by TexKind value.
FillFn SelectFill(bool floatTarget, TexKind kind) {
  static constexpr FillFn k32[3] = {FillSpan<Color32, kNoTexture>, FillSpan<Color32, kTexture32>,
                                    FillSpan<Color32, kTextureFloat>};
  static constexpr FillFn kFloat[3] = {FillSpan<Color, kNoTexture>, FillSpan<Color, kTexture32>,
                                       FillSpan<Color, kTextureFloat>};
  return floatTarget ? kFloat[kind] : k32[kind];
}

// A vertex with its position in 1/256 pixel and its attributes in the order of Span: r, g, b, a,
// u, v.
struct FixedVertex {
  std::int64_t x, y;
  float attr[6];
};

// Refuses NaN and infinity, which cannot be converted to integers, and bounds the numbers that
// enter the 64-bit edge products.
bool UsableCoordinate(float v) { return std::isfinite(v) && std::fabs(v) <= Rasterizer::kMaxCoordinate; }

}  // namespace

Rasterizer::Rasterizer(RenderTexture& target) : target_(target) {}

void Rasterizer::Clear(Color color) { target_.Clear(color); }

void Rasterizer::ClearStencil(std::uint8_t value) { target_.ClearStencil(value); }

// Resolves the draw state against the target and material. It counts a draw call even if clipping
// later leaves nothing to draw.
void Rasterizer::Begin(const DrawState& state, Setup& s) {
  ++stats_.drawCalls;
  s.width = target_.width();
  s.dst32 = target_.isFloat() ? nullptr : target_.colorBuffer32().data();
  s.dstFloat = target_.isFloat() ? target_.colorBufferFloat().data() : nullptr;
  s.material = state.material;
  s.tint = state.tint;

  const Texture* texture = state.texture;
  std::shared_ptr<Texture> materialTexture;  // keeps the material's texture alive for the draw
  if (state.material) {
    // Tints multiply: the draw's tint, the material's colour and, per vertex, the vertex colour.
    s.tint = s.tint * state.material->color();
    s.uvScale = state.material->mainTextureScale();
    s.uvOffset = state.material->mainTextureOffset();
    // A texture given in the draw state wins over the material's main texture, but the material's
    // scale and offset apply to either.
    if (!texture) {
      materialTexture = state.material->mainTexture();
      texture = materialTexture.get();
    }
    const Shader* shader = state.material->shader().get();
    // A shader without a UI stage is ignored here, and the built-in texel times colour path draws
    // instead.
    if (shader && shader->hasUIStage()) s.uiShader = shader;
  }
  // The built-in white texture samples as 1 everywhere: drawing without it gives the same
  // pixels and lets plain panels take the solid-colour path.
  if (texture == Texture2D::whiteTexture().get()) texture = nullptr;
  s.texture = texture ? texture->view() : TexelView{};
  // A texture without texels counts as none, so the shape is drawn in its plain colour.
  s.texKind = s.texture.empty() ? kNoTexture : (s.texture.texels32 ? kTexture32 : kTextureFloat);

  s.clipX0 = 0;
  s.clipY0 = 0;
  s.clipX1 = target_.width() - 1;
  s.clipY1 = target_.height() - 1;
  if (state.clipEnabled) {
    const Rect& r = state.clipRect;
    // Gives the first pixel whose centre is at or beyond the edge: 10.5 gives 10, while 10.6 gives
    // 11. The clamp keeps the conversion to int in range.
    auto lo = [](float edge) { return std::isfinite(edge) ? static_cast<int>(std::clamp(std::ceil(edge - 0.5f), -1e9f, 1e9f)) : 0; };
    if (!(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height))) {
      s.clipX1 = -1;  // an unusable clip rectangle clips everything
    } else {
      s.clipX0 = std::max(s.clipX0, lo(r.xMin()));
      s.clipY0 = std::max(s.clipY0, lo(r.yMin()));
      // The upper edge is exclusive, so rectangles that touch share no pixel: x from 10 to 15
      // covers pixels 10 to 14.
      s.clipX1 = std::min(s.clipX1, lo(r.xMax()) - 1);
      s.clipY1 = std::min(s.clipY1, lo(r.yMax()) - 1);
    }
  }
  s.stencil = state.stencil;
  s.stencilPlane = state.stencil.active() ? target_.stencilBuffer().data() : nullptr;
  s.alphaClip = state.alphaClip;
  s.colorMask = state.colorWriteMask;
  // Needs texKind, so it must follow the choice of texture above.
  s.fill = SelectFill(target_.isFloat(), s.texKind);
  if (s.uiShader) {
    // Clipping keeps a span within one target row, so a row's width is enough for any span of this
    // draw.
    fragments_.resize(static_cast<std::size_t>(std::max(s.width, 0)));
    shaded_.resize(fragments_.size());
  }
}

// Raises the update count once per draw call, however many triangles it had.
void Rasterizer::End() { target_.IncrementUpdateCount(); }

// Rasterizes one triangle: snaps it to the subpixel grid, limits it to the clip area, then solves
// for the covered run of each row directly instead of testing pixel by pixel.
void Rasterizer::Triangle(const UIVertex& va, const UIVertex& vb, const UIVertex& vc, const Setup& s) {
  if (s.clipX1 < s.clipX0 || s.clipY1 < s.clipY0) return;
  const UIVertex* in[3] = {&va, &vb, &vc};
  FixedVertex v[3];
  for (int i = 0; i < 3; ++i) {
    const UIVertex& src = *in[i];
    // One unusable vertex drops the whole triangle.
    if (!UsableCoordinate(src.position.x) || !UsableCoordinate(src.position.y)) return;
    v[i].x = std::llround(static_cast<double>(src.position.x) * kSub);
    v[i].y = std::llround(static_cast<double>(src.position.y) * kSub);
    constexpr float k = 1.0f / 255.0f;
    v[i].attr[0] = src.color.r * k * s.tint.r;
    v[i].attr[1] = src.color.g * k * s.tint.g;
    v[i].attr[2] = src.color.b * k * s.tint.b;
    v[i].attr[3] = src.color.a * k * s.tint.a;
    // Scale is applied before offset.
    v[i].attr[4] = src.uv0.x * s.uvScale.x + s.uvOffset.x;
    v[i].attr[5] = src.uv0.y * s.uvScale.y + s.uvOffset.y;
  }
  // Twice the signed area, positive when counter-clockwise with y up. The corners (0, 0), (0, 1),
  // (1, 1) give -1 in whole pixels, so they are clockwise.
  std::int64_t area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y);
  // A triangle without area covers nothing, and det below would be zero and used as a divisor.
  if (area == 0) return;
  // Swapping whole vertices moves the attributes along with the positions. Both windings are
  // therefore drawn; nothing is culled by facing.
  if (area < 0) std::swap(v[1], v[2]);  // counter-clockwise from here on

  const std::int64_t minX = std::min({v[0].x, v[1].x, v[2].x}), maxX = std::max({v[0].x, v[1].x, v[2].x});
  const std::int64_t minY = std::min({v[0].y, v[1].y, v[2].y}), maxY = std::max({v[0].y, v[1].y, v[2].y});
  // Only pixels whose centres lie within the bounds count: minX = 384, or 1.5 pixels, gives
  // CeilDiv(256, 256) = 1, whose centre is exactly 1.5.
  const auto px0 = static_cast<int>(std::max<std::int64_t>(CeilDiv(minX - kHalf, kSub), s.clipX0));
  const auto px1 = static_cast<int>(std::min<std::int64_t>(FloorDiv(maxX - kHalf, kSub), s.clipX1));
  const auto py0 = static_cast<int>(std::max<std::int64_t>(CeilDiv(minY - kHalf, kSub), s.clipY0));
  const auto py1 = static_cast<int>(std::min<std::int64_t>(FloorDiv(maxY - kHalf, kSub), s.clipY1));
  // A sliver that falls between pixel centres ends here and is not counted as a triangle.
  if (px1 < px0 || py1 < py0) return;
  ++stats_.triangles;

  // Edge i runs from vertex i to vertex i+1; inside is E >= 0 after the tie bias. Left edges
  // (going down) and top edges (going left) own the pixels whose centres lie exactly on them.
  struct Edge {
    std::int64_t rowValue;  // E at the centre of (px0, current row), bias included
    std::int64_t stepX;     // change per pixel to the right
    std::int64_t stepY;     // change per row up
  } edges[3];
  const std::int64_t cx = static_cast<std::int64_t>(px0) * kSub + kHalf;
  const std::int64_t cy = static_cast<std::int64_t>(py0) * kSub + kHalf;
  for (int i = 0; i < 3; ++i) {
    const FixedVertex& a = v[i];
    const FixedVertex& b = v[(i + 1) % 3];
    const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
    // Two triangles sharing an edge run along it in opposite directions, so exactly one owns it.
    // Pixels on the diagonal of a translucent quad are thus blended once, without a gap or a
    // double line.
    const bool owns = dy < 0 || (dy == 0 && dx < 0);
    // E is an integer, so the bias of -1 turns just the case E = 0 into outside; a value of 1 or
    // more still passes the test for E >= 0.
    edges[i].rowValue = dx * (cy - a.y) - dy * (cx - a.x) + (owns ? 0 : -1);
    edges[i].stepX = -dy * kSub;
    edges[i].stepY = dx * kSub;
  }

  // Attribute planes over pixel coordinates, from the snapped positions.
  const double x0 = static_cast<double>(v[0].x) / kSub, y0 = static_cast<double>(v[0].y) / kSub;
  const double e1x = static_cast<double>(v[1].x - v[0].x) / kSub, e1y = static_cast<double>(v[1].y - v[0].y) / kSub;
  const double e2x = static_cast<double>(v[2].x - v[0].x) / kSub, e2y = static_cast<double>(v[2].y - v[0].y) / kSub;
  // Twice the area again, now in pixels. It is positive here because of the zero test and the swap
  // above.
  const double det = e1x * e2y - e2x * e1y;
  double ddx[6], ddy[6];
  Span span;
  for (int k = 0; k < 6; ++k) {
    const double d1 = static_cast<double>(v[1].attr[k]) - v[0].attr[k];
    const double d2 = static_cast<double>(v[2].attr[k]) - v[0].attr[k];
    // Solves for the plane through the three attribute values. With edges (4, 0) and (0, 4) and an
    // attribute rising by 1 along the first, ddx is 4 / 16 = 0.25 per pixel.
    ddx[k] = (d1 * e2y - d2 * e1y) / det;
    ddy[k] = (d2 * e1x - d1 * e2x) / det;
    span.dattr[k] = static_cast<float>(ddx[k]);
  }

  const int maxK = px1 - px0;
  for (int y = py0; y <= py1; ++y) {
    // Pixel offsets from px0; the edges narrow this range from both ends.
    std::int64_t kmin = 0, kmax = maxK;
    for (const Edge& e : edges) {
      if (e.stepX > 0) {
        // The smallest k with E + k * stepX >= 0: for -300 and 256 it is 2, as k = 1 still gives
        // -44.
        kmin = std::max(kmin, CeilDiv(-e.rowValue, e.stepX));
      } else if (e.stepX < 0) {
        // The edge is left behind going right, so this finds the last k inside: for 300 and -256
        // it is 1, leaving 44.
        kmax = std::min(kmax, FloorDiv(e.rowValue, -e.stepX));
      } else if (e.rowValue < 0) {
        // A horizontal edge has the same E along the row, so the row is either untouched by it or
        // wholly outside.
        kmax = -1;
      }
    }
    // Must precede the skip below, or the edges would fall behind the row after an empty one.
    for (Edge& e : edges) e.rowValue += e.stepY;
    if (kmin > kmax) continue;

    span.y = y;
    span.x0 = px0 + static_cast<int>(kmin);
    span.count = static_cast<int>(kmax - kmin + 1);
    // The offset from vertex 0 to the centre of the span's first pixel. Evaluating it afresh per
    // row keeps errors from adding up down the triangle.
    const double fx = span.x0 + 0.5 - x0, fy = y + 0.5 - y0;
    for (int k = 0; k < 6; ++k) span.attr[k] = static_cast<float>(v[0].attr[k] + ddx[k] * fx + ddy[k] * fy);
    // Counts covered pixels, including those that alpha clip or stencil later reject.
    stats_.pixels += span.count;

    if (!s.uiShader) {
      s.fill(s, span);
      continue;
    }
    // A shader with a UI stage colours the whole span in one call.
    for (int k = 0; k < span.count; ++k) {
      const auto fk = static_cast<float>(k);
      UIFragment& f = fragments_[static_cast<std::size_t>(k)];
      f.x = span.x0 + k;
      f.y = y;
      f.color = {span.attr[0] + span.dattr[0] * fk, span.attr[1] + span.dattr[1] * fk,
                 span.attr[2] + span.dattr[2] * fk, span.attr[3] + span.dattr[3] * fk};
      f.uv = {span.attr[4] + span.dattr[4] * fk, span.attr[5] + span.dattr[5] * fk};
      // Without a texture the texel is white, so a shader that multiplies by it gets the plain
      // colour.
      f.texel = s.texKind == kNoTexture ? Color::white() : SampleTexture(s.texture, f.uv.x, f.uv.y);
    }
    const auto count = static_cast<std::size_t>(span.count);
    // Results are matched to fragments by index, so ShadeUI has to write count entries; shaded_ is
    // reused and may still hold colours of an earlier span.
    s.uiShader->ShadeUI(std::span<const UIFragment>(fragments_.data(), count), std::span<Color>(shaded_.data(), count),
                        *s.material);
    std::uint8_t* stencil = s.stencilPlane ? s.stencilPlane + static_cast<std::size_t>(y) * s.width : nullptr;
    for (std::size_t k = 0; k < count; ++k) {
      const Color c = shaded_[k];
      // The same order of tests as in FillSpan, for the same reasons; the two loops must change
      // together.
      if (s.alphaClip && c.a < 0.001f) continue;
      const int x = span.x0 + static_cast<int>(k);
      if (stencil && !StencilPass(s, stencil[x])) continue;
      if (c.a <= 0.0f || s.colorMask == 0) continue;
      if (s.dst32) {
        Blend(TargetRow<Color32>(s, y)[x], c.r, c.g, c.b, c.a, s.colorMask);
      } else {
        Blend(TargetRow<Color>(s, y)[x], c.r, c.g, c.b, c.a, s.colorMask);
      }
    }
  }
}

void Rasterizer::DrawTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c, const DrawState& state) {
  // An empty target returns before Begin, so neither the draw count nor the update count moves.
  if (target_.width() == 0 || target_.height() == 0) return;
  Setup setup;
  Begin(state, setup);
  Triangle(a, b, c, setup);
  End();
}

void Rasterizer::DrawQuads(std::span<const UIVertex> vertices, const DrawState& state) {
  if (target_.width() == 0 || target_.height() == 0) return;
  Setup setup;
  Begin(state, setup);
  // Each group of four corners, in order around the quad, gives the triangles 0, 1, 2 and 2, 3, 0.
  // One to three leftover vertices are ignored.
  for (std::size_t i = 0; i + 3 < vertices.size(); i += 4) {
    Triangle(vertices[i], vertices[i + 1], vertices[i + 2], setup);
    Triangle(vertices[i + 2], vertices[i + 3], vertices[i], setup);
  }
  End();
}

// Shared by the signed and unsigned DrawMesh overloads. A triangle with an index out of range is
// skipped while the rest are drawn, and the error is logged once per call, not per triangle.
template <class Index>
void Rasterizer::DrawIndexed(std::span<const UIVertex> vertices, std::span<const Index> indices, const DrawState& state) {
  if (target_.width() == 0 || target_.height() == 0) return;
  Setup setup;
  Begin(state, setup);
  bool badIndex = false;
  const auto inRange = [&](Index i) {
    // The sign test exists only for signed indices; it must come before the cast, which would turn
    // a negative index into a large one.
    if constexpr (std::is_signed_v<Index>) {
      if (i < 0) return false;
    }
    return static_cast<std::size_t>(i) < vertices.size();
  };
  // Adding 2 to i, not subtracting from the size, keeps the test right for an empty list; one or
  // two leftover indices are ignored.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (!inRange(indices[i]) || !inRange(indices[i + 1]) || !inRange(indices[i + 2])) {
      badIndex = true;
      continue;
    }
    Triangle(vertices[static_cast<std::size_t>(indices[i])], vertices[static_cast<std::size_t>(indices[i + 1])],
             vertices[static_cast<std::size_t>(indices[i + 2])], setup);
  }
  if (badIndex) Debug::LogError("Rasterizer: mesh triangles refer to vertices that do not exist; those were skipped");
  End();
}

void Rasterizer::DrawMesh(std::span<const UIVertex> vertices, std::span<const int> indices, const DrawState& state) {
  DrawIndexed(vertices, indices, state);
}

void Rasterizer::DrawMesh(std::span<const UIVertex> vertices, std::span<const std::uint32_t> indices,
                          const DrawState& state) {
  DrawIndexed(vertices, indices, state);
}

}  // namespace engine

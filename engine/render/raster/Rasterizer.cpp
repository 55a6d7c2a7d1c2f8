/*
 * Turns triangles into horizontal runs of covered pixels and hands each run to a span kernel or to
 * a shader's UI stage. A public draw call builds one Setup on the stack, lets Begin resolve the
 * state into it, passes it to Triangle for each triangle and closes with End. Coverage is decided
 * in integers, while colours and texture coordinates are planes evaluated in floating point. The
 * scratch rows for shaders are members sized in Begin, so Triangle depends on Begin having run for
 * the same target.
 */
#include "engine/render/raster/Rasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/raster/RasterSpans.h"

namespace engine {

// Positions are snapped to 1/256 pixel; edge functions are exact 64-bit integers in those units.
namespace {
// Eight bits leave room in 64: coordinates up to 2^21 pixels become 2^29 units, differences reach
// 2^30, and a difference of two products stays within about 2^61.
constexpr int kSubBits = 8;
constexpr std::int64_t kSub = 1 << kSubBits;
constexpr std::int64_t kHalf = kSub / 2;

// Plain division truncates toward zero, which would shift results for negative coordinates. Here
// FloorDiv(-1, 256) is -1 and CeilDiv(-1, 256) is 0. The divisor must be positive.
std::int64_t FloorDiv(std::int64_t n, std::int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
std::int64_t CeilDiv(std::int64_t n, std::int64_t d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }

using raster_detail::kNoTexture;
using raster_detail::kTexture32;
using raster_detail::kTextureFloat;
using raster_detail::Span;

// A vertex in snapped units, with attributes in the order Span uses: r, g, b, a, u, v.
struct FixedVertex {
  std::int64_t x, y;
  float attr[6];
};

// Runs before the conversion to integers, where NaN, infinity or a huge value would give no usable
// result and break the overflow bound.
bool UsableCoordinate(float v) { return std::isfinite(v) && std::fabs(v) <= Rasterizer::kMaxCoordinate; }

}  // namespace

// Holds a reference to the target, which must therefore outlive the rasterizer.
Rasterizer::Rasterizer(RenderTexture& target) : target_(target) {}

void Rasterizer::Clear(Color color) { target_.Clear(color); }

void Rasterizer::ClearStencil(std::uint8_t value) { target_.ClearStencil(value); }

void Rasterizer::Begin(const DrawState& state, Setup& s) {
  ++stats_.drawCalls;
  s.width = target_.width();
  // Exactly one of the two colour pointers is set, by the same isFloat test that later selects the
  // kernel.
  s.dst32 = target_.isFloat() ? nullptr : target_.colorBuffer32().data();
  s.dstFloat = target_.isFloat() ? target_.colorBufferFloat().data() : nullptr;
  s.material = state.material;
  s.tint = state.tint;

  const Texture* texture = state.texture;
  std::shared_ptr<Texture> materialTexture;  // keeps the material's texture alive for the draw
  if (state.material) {
    s.tint = s.tint * state.material->color();
    s.uvScale = state.material->mainTextureScale();
    s.uvOffset = state.material->mainTextureOffset();
    if (!texture) {
      materialTexture = state.material->mainTexture();
      texture = materialTexture.get();
    }
    const Shader* shader = state.material->shader().get();
    if (shader && shader->hasUIStage()) s.uiShader = shader;
  }
  // The built-in white texture samples as 1 everywhere: drawing without it gives the same
  // pixels and lets plain panels take the solid-colour path.
  if (texture == Texture2D::whiteTexture().get()) texture = nullptr;
  s.texture = texture ? texture->view() : TexelView{};
  s.texKind = s.texture.empty() ? kNoTexture : (s.texture.texels32 ? kTexture32 : kTextureFloat);

  s.clipX0 = 0;
  s.clipY0 = 0;
  s.clipX1 = target_.width() - 1;
  s.clipY1 = target_.height() - 1;
  if (state.clipEnabled) {
    const Rect& r = state.clipRect;
    // Gives the first pixel whose centre is at or beyond the edge, making the clip rectangle half
    // open: xMin 10.5 starts at pixel 10, while xMax 20.5 ends at pixel 19. The clamp keeps the
    // cast within int.
    auto lo = [](float edge) {
      return std::isfinite(edge) ? static_cast<int>(std::clamp(std::ceil(edge - 0.5f), -1e9f, 1e9f)) : 0;
    };
    if (!(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height))) {
      s.clipX1 = -1;  // an unusable clip rectangle clips everything
    } else {
      s.clipX0 = std::max(s.clipX0, lo(r.xMin()));
      s.clipY0 = std::max(s.clipY0, lo(r.yMin()));
      s.clipX1 = std::min(s.clipX1, lo(r.xMax()) - 1);
      s.clipY1 = std::min(s.clipY1, lo(r.yMax()) - 1);
    }
  }
  s.stencil = state.stencil;
  // The stencil buffer is requested only when the state can reject a pixel or change a stencil
  // value.
  s.stencilPlane = state.stencil.active() ? target_.stencilBuffer().data() : nullptr;
  s.alphaClip = state.alphaClip;
  s.colorMask = state.colorWriteMask;
  s.fill = raster_detail::SelectFill(target_.isFloat(), s.texKind);
  if (s.uiShader) {
    // Clipping keeps a run within the target's width, so one row of scratch is enough for any
    // span.
    fragments_.resize(static_cast<std::size_t>(std::max(s.width, 0)));
    shaded_.resize(fragments_.size());
  }
}

void Rasterizer::End() { target_.IncrementUpdateCount(); }

void Rasterizer::Triangle(const UIVertex& va, const UIVertex& vb, const UIVertex& vc, const Setup& s) {
  if (s.clipX1 < s.clipX0 || s.clipY1 < s.clipY0) return;
  const UIVertex* in[3] = {&va, &vb, &vc};
  FixedVertex v[3];
  for (int i = 0; i < 3; ++i) {
    const UIVertex& src = *in[i];
    // One unusable vertex drops the whole triangle, before it is counted.
    if (!UsableCoordinate(src.position.x) || !UsableCoordinate(src.position.y)) return;
    v[i].x = std::llround(static_cast<double>(src.position.x) * kSub);
    v[i].y = std::llround(static_cast<double>(src.position.y) * kSub);
    constexpr float k = 1.0f / 255.0f;
    // Tint and texture scale are constant over the draw, so applying them at the three vertices
    // spares that work at each pixel.
    v[i].attr[0] = src.color.r * k * s.tint.r;
    v[i].attr[1] = src.color.g * k * s.tint.g;
    v[i].attr[2] = src.color.b * k * s.tint.b;
    v[i].attr[3] = src.color.a * k * s.tint.a;
    v[i].attr[4] = src.uv0.x * s.uvScale.x + s.uvOffset.x;
    v[i].attr[5] = src.uv0.y * s.uvScale.y + s.uvOffset.y;
  }
  // Twice the signed area, positive for counter-clockwise with y up. Zero means no interior, and
  // would also make det zero below.
  std::int64_t area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y);
  if (area == 0) return;
  // Both windings are drawn. Swapping whole vertices keeps attributes with their positions and
  // makes all edge functions positive inside.
  if (area < 0) std::swap(v[1], v[2]);  // counter-clockwise from here on

  const std::int64_t minX = std::min({v[0].x, v[1].x, v[2].x}), maxX = std::max({v[0].x, v[1].x, v[2].x});
  const std::int64_t minY = std::min({v[0].y, v[1].y, v[2].y}), maxY = std::max({v[0].y, v[1].y, v[2].y});
  // Pixel p has its centre at p * 256 + 128. With minX = 384 (1.5 pixels) the first candidate is
  // pixel 1, whose centre lies exactly on the border; the edge test then settles the tie.
  const auto px0 = static_cast<int>(std::max<std::int64_t>(CeilDiv(minX - kHalf, kSub), s.clipX0));
  const auto px1 = static_cast<int>(std::min<std::int64_t>(FloorDiv(maxX - kHalf, kSub), s.clipX1));
  const auto py0 = static_cast<int>(std::max<std::int64_t>(CeilDiv(minY - kHalf, kSub), s.clipY0));
  const auto py1 = static_cast<int>(std::min<std::int64_t>(FloorDiv(maxY - kHalf, kSub), s.clipY1));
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
    const bool owns = dy < 0 || (dy == 0 && dx < 0);
    // E is an integer, so the bias of -1 turns "E >= 0" into "E > 0" for edges that don't own
    // their pixels. Two triangles on opposite sides of an edge walk it in opposite directions, so
    // just one of them owns it.
    edges[i].rowValue = dx * (cy - a.y) - dy * (cx - a.x) + (owns ? 0 : -1);
    edges[i].stepX = -dy * kSub;
    edges[i].stepY = dx * kSub;
  }

  // Attribute planes over pixel coordinates, from the snapped positions.
  const double x0 = static_cast<double>(v[0].x) / kSub, y0 = static_cast<double>(v[0].y) / kSub;
  const double e1x = static_cast<double>(v[1].x - v[0].x) / kSub, e1y = static_cast<double>(v[1].y - v[0].y) / kSub;
  const double e2x = static_cast<double>(v[2].x - v[0].x) / kSub, e2y = static_cast<double>(v[2].y - v[0].y) / kSub;
  const double det = e1x * e2y - e2x * e1y;
  double ddx[6], ddy[6];
  Span span;
  for (int k = 0; k < 6; ++k) {
    const double d1 = static_cast<double>(v[1].attr[k]) - v[0].attr[k];
    const double d2 = static_cast<double>(v[2].attr[k]) - v[0].attr[k];
    // Cramer's rule on the two edge vectors. For corners (0,0), (4,0), (0,4) with u of 0, 1, 0,
    // det is 16 and u changes by 4 / 16 = 0.25 per pixel in x and 0 in y.
    ddx[k] = (d1 * e2y - d2 * e1y) / det;
    ddy[k] = (d2 * e1x - d1 * e2x) / det;
    span.dattr[k] = static_cast<float>(ddx[k]);
  }

  const int maxK = px1 - px0;
  for (int y = py0; y <= py1; ++y) {
    std::int64_t kmin = 0, kmax = maxK;
    // Solves rowValue + k * stepX >= 0 for k instead of testing pixels. With rowValue -300 and
    // stepX 256, kmin becomes 2, since k = 1 still gives -44. A horizontal edge has one value for
    // the row, so a negative one empties it.
    for (const Edge& e : edges) {
      if (e.stepX > 0) {
        kmin = std::max(kmin, CeilDiv(-e.rowValue, e.stepX));
      } else if (e.stepX < 0) {
        kmax = std::min(kmax, FloorDiv(e.rowValue, -e.stepX));
      } else if (e.rowValue < 0) {
        kmax = -1;
      }
    }
    // Must come before the skip below, or an empty row would leave the edges one row behind.
    for (Edge& e : edges) e.rowValue += e.stepY;
    if (kmin > kmax) continue;

    span.y = y;
    span.x0 = px0 + static_cast<int>(kmin);
    span.count = static_cast<int>(kmax - kmin + 1);
    const double fx = span.x0 + 0.5 - x0, fy = y + 0.5 - y0;
    // Evaluated afresh from the planes for each row, so rounding errors don't build up down the
    // triangle.
    for (int k = 0; k < 6; ++k) span.attr[k] = static_cast<float>(v[0].attr[k] + ddx[k] * fx + ddy[k] * fy);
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
      f.texel = s.texKind == kNoTexture ? Color::white() : SampleTexture(s.texture, f.uv.x, f.uv.y);
    }
    const auto count = static_cast<std::size_t>(span.count);
    // The material can't be null here, because Begin sets uiShader only when one is given.
    s.uiShader->ShadeUI(std::span<const UIFragment>(fragments_.data(), count), std::span<Color>(shaded_.data(), count),
                        *s.material);
    raster_detail::WriteShadedSpan(s, y, span.x0, std::span<const Color>(shaded_.data(), count));
  }
}

void Rasterizer::DrawTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c, const DrawState& state) {
  // An empty target returns before Begin, leaving both the statistics and the target's update
  // count alone.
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
  // Adding to i avoids the unsigned underflow that size() - 3 would have on short input. Ten
  // vertices give quads at 0 and 4. The two triangles share the diagonal from 2 to 0, where the
  // tie rule prevents double blending.
  for (std::size_t i = 0; i + 3 < vertices.size(); i += 4) {
    Triangle(vertices[i], vertices[i + 1], vertices[i + 2], setup);
    Triangle(vertices[i + 2], vertices[i + 3], vertices[i], setup);
  }
  End();
}

// Both DrawMesh overloads below instantiate this template, one with a signed and one with an
// unsigned index type.
template <class Index>
void Rasterizer::DrawIndexed(std::span<const UIVertex> vertices, std::span<const Index> indices,
                             const DrawState& state) {
  if (target_.width() == 0 || target_.height() == 0) return;
  Setup setup;
  Begin(state, setup);
  bool badIndex = false;
  const auto inRange = [&](Index i) {
    if constexpr (std::is_signed_v<Index>) {
      if (i < 0) return false;
    }
    return static_cast<std::size_t>(i) < vertices.size();
  };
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

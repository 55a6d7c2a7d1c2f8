/*
 * Turns lines and cubic curves into coloured, textured triangles appended to a VertexHelper. A
 * line becomes a single quad; a curve is sampled into points, given a consistent first side, and
 * widened into a ribbon. Width, direction and texture progress are worked out in the xy plane,
 * while z is only carried along, apart from its part in the segment count. Input that is
 * non-finite, has no positive width or has no extent in xy adds nothing to the mesh.
 */
#include "engine/ui/lines/UILineDrawer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

namespace {

// Compared with squared lengths, so anything up to about 1e-5 units long counts as zero.
constexpr float kZeroLengthSqr = 1e-10f;
constexpr int kMinSegments = 4;
constexpr int kMaxSegments = 1024;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

// Unit left normal of a direction in the xy plane; zero for a zero direction.
Vector2 LeftNormal(Vector2 d) {
  float len = d.magnitude();
  // Written as a negated comparison so that NaN also ends up as the zero normal. A direction of
  // (1, 0) gives (0, 1).
  if (!(len * len > kZeroLengthSqr)) return {};
  return {-d.y / len, d.x / len};
}

// FNV-1a over the bits of the inputs: the "random" side is the same for the same curve.
std::uint32_t HashInputs(std::initializer_list<float> values) {
  std::uint32_t h = 2166136261u;
  for (float v : values) {
    // The two zeros compare equal but differ in their bits, so they are merged before hashing.
    std::uint32_t bits = std::bit_cast<std::uint32_t>(v == 0.0f ? 0.0f : v);  // -0 hashes as 0
    for (int i = 0; i < 4; ++i) {
      h ^= (bits >> (8 * i)) & 0xffu;
      h *= 16777619u;
    }
  }
  return h;
}

// +1 when the left normal of `chord` already points to the first side's far side, else -1: the
// first side (v = 0) is the one towards smaller x (y axis), smaller y (x axis).
float SideSign(Vector2 chord, UICurveDirection direction, std::uint32_t hash) {
  // Reversing a chord flips its normal and, for the axis modes, the sign as well, so the texture's
  // first side stays in place. A chord to the right has the normal (0, 1) and gives +1 for XAxis;
  // one to the left has (0, -1) and gives -1. The hash matters only for Random.
  Vector2 n = LeftNormal(chord);
  switch (direction) {
    case UICurveDirection::XAxis:
      return n.y > 0 || (n.y == 0 && n.x < 0) ? 1.0f : -1.0f;
    case UICurveDirection::Random:
      return (hash & 1u) ? 1.0f : -1.0f;
    case UICurveDirection::YAxis:
    default:
      return n.x > 0 || (n.x == 0 && n.y > 0) ? 1.0f : -1.0f;
  }
}

// The defaults cover the whole texture; u runs along the curve and v across it.
struct UVRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Appends the ribbon over the sample points: two vertices per sample (first side, second side)
// and two triangles per segment.
void AppendRibbon(VertexHelper& vh, const std::vector<Vector3>& points, float width, Color32 color, float side,
                  const UVRect& uv) {
  const std::size_t n = points.size();
  // Tangents from the neighbours; a repeated sample borrows the last usable one.
  std::vector<Vector2> normals(n);
  Vector2 last{};
  for (std::size_t k = 0; k < n; ++k) {
    // Inner samples use both neighbours, while the first and last have only one side to look at.
    std::size_t a = k == 0 ? 0 : k - 1, b = k + 1 < n ? k + 1 : n - 1;
    Vector2 nk = LeftNormal(Flat(points[b] - points[a]));
    if (nk == Vector2{}) nk = last;
    normals[k] = nk;
    if (nk != Vector2{}) last = nk;
  }
  // Leading repeated samples take the first usable normal.
  for (std::size_t k = n; k-- > 0;)
    if (normals[k] == Vector2{} && k + 1 < n) normals[k] = normals[k + 1];
  // Still zero after both fills means that no sample had a usable direction.
  if (normals[0] == Vector2{}) return;

  // Distance travelled up to each sample, so that the texture advances evenly even where samples
  // are unevenly spaced.
  std::vector<float> along(n, 0.0f);
  for (std::size_t k = 1; k < n; ++k) along[k] = along[k - 1] + Flat(points[k] - points[k - 1]).magnitude();
  const float total = along[n - 1];
  if (!(total > 0)) return;

  const float half = width / 2;
  // The helper may already hold vertices, so the indices start from its current count.
  const auto base = static_cast<std::uint32_t>(vh.currentVertCount());
  for (std::size_t k = 0; k < n; ++k) {
    // Mitre: the offset along the mean normal that keeps the half width to both segments.
    Vector2 offset = normals[k] * half;
    if (k > 0 && k + 1 < n) {
      Vector2 before = LeftNormal(Flat(points[k] - points[k - 1]));
      Vector2 after = LeftNormal(Flat(points[k + 1] - points[k]));
      Vector2 mean = before + after;
      float len = mean.magnitude();
      // If a neighbouring segment has no length, or the path turns straight back and the normals
      // cancel out, the plain offset from above is kept.
      if (before != Vector2{} && after != Vector2{} && len > 1e-4f) {
        mean = mean / len;
        // The divisor is the cosine of half the turn: a 90 degree corner gives 0.707 and an offset
        // of 1.41 half widths. The floor of 0.5 limits sharp corners to twice the half width, as
        // otherwise the tip would shoot far out.
        float cosHalf = std::max(Vector2::Dot(mean, after), 0.5f);
        offset = mean * (half / cosHalf);
      }
    }
    // A negative side swaps the two edges, and with them v0 and v1.
    offset = offset * side;
    const float u = uv.u0 + (uv.u1 - uv.u0) * (along[k] / total);
    const Vector3 p = points[k];
    vh.AddVert({p.x - offset.x, p.y - offset.y, p.z}, color, {u, uv.v0});
    vh.AddVert({p.x + offset.x, p.y + offset.y, p.z}, color, {u, uv.v1});
  }
  for (std::uint32_t k = 0; k + 1 < n; ++k) {
    // a and b are the two edges of this sample, c and d those of the next; four segments give ten
    // vertices and eight triangles.
    std::uint32_t a = base + 2 * k, b = a + 1, c = a + 2, d = a + 3;
    vh.AddTriangle(a, c, d);
    vh.AddTriangle(a, d, b);
  }
}

void DrawCubic(VertexHelper& vh, Vector3 start, Vector3 end, Vector3 c1, Vector3 c2, float width, Color32 color,
               float smoothness, UICurveDirection direction, const UVRect& uv) {
  if (!Finite(start) || !Finite(end) || !Finite(c1) || !Finite(c2) || !std::isfinite(width) || !(width > 0)) return;
  // The length of the control polygon is zero only if all four points coincide in xy, so a loop
  // with equal ends is still drawn.
  const float polygon = Flat(c1 - start).magnitude() + Flat(c2 - c1).magnitude() + Flat(end - c2).magnitude();
  if (!(polygon * polygon > kZeroLengthSqr)) return;
  const int segments = UILineDrawer::SegmentCount(start, end, c1, c2, smoothness);
  // One more point than segments, so that both t = 0 and t = 1 are sampled.
  std::vector<Vector3> points(static_cast<std::size_t>(segments) + 1);
  for (int k = 0; k <= segments; ++k)
    points[static_cast<std::size_t>(k)] =
        UILineDrawer::CubicPoint(start, c1, c2, end, static_cast<float>(k) / static_cast<float>(segments));
  Vector2 chord = Flat(end - start);
  if (chord.sqrMagnitude() <= kZeroLengthSqr) chord = Flat(c2 - c1);  // a closed loop: its middle run
  // The hash covers the geometry, width and smoothness, so redrawing an unchanged curve keeps its
  // side, while moving a point may flip it.
  const float side = SideSign(chord, direction,
                              HashInputs({start.x, start.y, start.z, end.x, end.y, end.z, c1.x, c1.y, c1.z, c2.x, c2.y,
                                          c2.z, width, smoothness}));
  AppendRibbon(vh, points, width, color, side, uv);
}

}  // namespace

const UILineDrawer& UILineDrawer::Default() {
  static const UILineDrawer drawer;
  return drawer;
}

// Scales the number of segments with the control polygon, which is never shorter than the curve.
// Smoothness is segments per 100 units: 10 with a polygon of 250 gives 25, and fractions round up.
int UILineDrawer::SegmentCount(Vector3 start, Vector3 end, Vector3 ctrl1, Vector3 ctrl2, float smoothness) {
  const float polygon = (ctrl1 - start).magnitude() + (ctrl2 - ctrl1).magnitude() + (end - ctrl2).magnitude();
  const float wanted = smoothness * polygon / 100.0f;
  // NaN and infinity also fall back to the minimum, which keeps the conversion to int below well
  // defined.
  if (!std::isfinite(wanted) || !(wanted > kMinSegments)) return kMinSegments;
  if (wanted >= kMaxSegments) return kMaxSegments;
  return static_cast<int>(std::ceil(wanted));
}

Vector3 UILineDrawer::CubicPoint(Vector3 start, Vector3 ctrl1, Vector3 ctrl2, Vector3 end, float t) {
  const float s = 1 - t;
  // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  return start * (s * s * s) + ctrl1 * (3 * s * s * t) + ctrl2 * (3 * s * t * t) + end * (t * t * t);
}

void UILineDrawer::DrawLine(VertexHelper& vh, Vector3 start, Vector3 end, float width, Color32 color) const {
  if (!Finite(start) || !Finite(end) || !std::isfinite(width) || !(width > 0)) return;
  const Vector2 d = Flat(end - start);
  if (!(d.sqrMagnitude() > kZeroLengthSqr)) return;
  // Half the width along the line, used to lengthen both ends and, turned by 90 degrees, to widen
  // it. A line from (0, 0) to (10, 0) of width 2 covers x from -1 to 11 and y from -1 to 1.
  const Vector2 along = d / d.magnitude() * (width / 2);
  const Vector2 across{-along.y, along.x};
  const Vector2 a = Flat(start) - along, b = Flat(end) + along;
  const auto base = static_cast<std::uint32_t>(vh.currentVertCount());
  vh.AddVert({a.x - across.x, a.y - across.y, start.z}, color, {0, 0});
  vh.AddVert({a.x + across.x, a.y + across.y, start.z}, color, {0, 1});
  vh.AddVert({b.x + across.x, b.y + across.y, end.z}, color, {1, 1});
  vh.AddVert({b.x - across.x, b.y - across.y, end.z}, color, {1, 0});
  vh.AddTriangle(base, base + 1, base + 2);
  vh.AddTriangle(base, base + 2, base + 3);
}

void UILineDrawer::DrawCurve(VertexHelper& vh, Vector3 start, Vector3 end, Vector3 ctrl1, Vector3 ctrl2, float width,
                             Color32 color, float smoothness, UICurveDirection direction) const {
  DrawCubic(vh, start, end, ctrl1, ctrl2, width, color, smoothness, direction, UVRect{});
}

void UILineDrawer::DrawSpriteCurve(VertexHelper& vh, Vector3 start, Vector3 end, Vector3 ctrl1, Vector3 ctrl2,
                                   float width, Color32 color, float smoothness, const Sprite* sprite,
                                   UICurveDirection direction) const {
  // Without a sprite or its texture, the full 0 to 1 range is used.
  UVRect uv;
  if (sprite && sprite->texture()) {
    // x and y hold the lower u and v, z and w the upper, matching the field order of UVRect.
    const Vector4 outer = sprite->outerUV();
    uv = {outer.x, outer.y, outer.z, outer.w};
  }
  DrawCubic(vh, start, end, ctrl1, ctrl2, width, color, smoothness, direction, uv);
}

}  // namespace engine

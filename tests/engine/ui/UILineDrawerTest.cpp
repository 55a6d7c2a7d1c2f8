// The UI line and curve library on its own: the width across a line, its ends covered, curve
// samples on the cubic, sides and texture coordinates, appending, and what it refuses.
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/lines/UILineDrawer.h"

using namespace engine;

namespace {

const UILineDrawer& lines = UILineDrawer::Default();
const Color32 kColor(10, 20, 30, 255);

// Twice the signed area of triangle a, b, p: positive with p to the left of a to b (y up), zero on
// the line. For a (0, 0), b (1, 0), p (0, 1) it is 1.
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Whether p lies inside (or on the edge of) one of the mesh's triangles.
bool Covered(const VertexHelper& vh, Vector2 p) {
  const auto v = vh.vertices();
  const auto idx = vh.indices();
  // Stopping at i + 2 skips an incomplete last triple, and writing it as a sum keeps an empty
  // index list from wrapping the unsigned size.
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vector2 a{v[idx[i]].position.x, v[idx[i]].position.y}, b{v[idx[i + 1]].position.x, v[idx[i + 1]].position.y},
        c{v[idx[i + 2]].position.x, v[idx[i + 2]].position.y};
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    // The point is outside only when the three signs disagree, so triangles of either winding
    // count. Values within 1e-4 of zero count as neither sign, which lets a point on an edge pass
    // despite rounding.
    const bool neg = d1 < -1e-4f || d2 < -1e-4f || d3<-1e-4f, pos = d1> 1e-4f || d2 > 1e-4f || d3 > 1e-4f;
    if (!(neg && pos)) return true;
  }
  return false;
}

Vector2 Pos(const VertexHelper& vh, int i) { return {vh.vertices()[i].position.x, vh.vertices()[i].position.y}; }

}  // namespace

TEST(UILineDrawerTest, StraightLineWidthAndEnds) {
  const struct {
    Vector3 start, end;
    float width;
  } cases[] = {{{10, 20}, {110, 20}, 6}, {{0, 50}, {0, -50}, 4}, {{-30, -30}, {40, 10}, 9.5f}};
  for (const auto& c : cases) {
    VertexHelper vh;
    lines.DrawLine(vh, c.start, c.end, c.width, kColor);
    ASSERT_EQ(vh.currentVertCount(), 4);
    ASSERT_EQ(vh.currentIndexCount(), 6);
    // The four corners go round the quad: 0 and 1 lie across the start, 2 and 3 across the end, so
    // 1 to 2 runs along one side. The checks below depend on that order.
    EXPECT_NEAR(Vector2::Distance(Pos(vh, 0), Pos(vh, 1)), c.width, 1e-3f) << "across at the start";
    EXPECT_NEAR(Vector2::Distance(Pos(vh, 2), Pos(vh, 3)), c.width, 1e-3f) << "across at the end";
    const float length = Vector3::Distance(c.start, c.end);
    // Each end reaches half a width past its point, adding one whole width in all: the first case
    // is 100 long and 6 wide, so its side measures 106.
    EXPECT_NEAR(Vector2::Distance(Pos(vh, 1), Pos(vh, 2)), length + c.width, 1e-3f) << "square caps";
    EXPECT_TRUE(Covered(vh, {c.start.x, c.start.y}));
    EXPECT_TRUE(Covered(vh, {c.end.x, c.end.y}));
    const Vector2 d = Vector2{c.end.x - c.start.x, c.end.y - c.start.y} / length;
    const Vector2 side{-d.y, d.x};
    const Vector2 mid{(c.start.x + c.end.x) / 2, (c.start.y + c.end.y) / 2};
    // Probing 0.01 inside and then 0.01 outside the edge pins the half width from both sides. At
    // that distance the cross product is 0.01 times the edge length, well above the tolerance in
    // Covered.
    EXPECT_TRUE(Covered(vh, mid + side * (c.width / 2 - 0.01f)));
    EXPECT_FALSE(Covered(vh, mid + side * (c.width / 2 + 0.01f))) << "no wider than the width";
    EXPECT_FALSE(Covered(vh, Vector2{c.end.x, c.end.y} + d * (c.width / 2 + 0.01f)));
    for (const auto& v : vh.vertices()) EXPECT_EQ(v.color, kColor);
  }
}

TEST(UILineDrawerTest, CurveSamplesLieOnTheCubic) {
  const Vector3 s{0, 100}, e{200, -100}, c1{0, 30}, c2{200, -30};
  VertexHelper vh;
  lines.DrawCurve(vh, s, e, c1, c2, 8, kColor, 14, UICurveDirection::YAxis);
  const int segments = UILineDrawer::SegmentCount(s, e, c1, c2, 14);
  // Each sample gives a pair of vertices, and n segments need n + 1 samples. Four segments would
  // make 10 vertices and 24 indices, two triangles per segment.
  ASSERT_EQ(vh.currentVertCount(), 2 * (segments + 1));
  ASSERT_EQ(vh.currentIndexCount(), 6 * segments);
  for (int k = 0; k <= segments; ++k) {
    const Vector2 a = Pos(vh, 2 * k), b = Pos(vh, 2 * k + 1);
    // CubicPoint takes the points in curve order, s, c1, c2, e, while DrawCurve takes both ends
    // first. Swapping them compiles without complaint, since all four are the same type.
    const Vector3 want = UILineDrawer::CubicPoint(s, c1, c2, e, static_cast<float>(k) / segments);
    EXPECT_NEAR((a.x + b.x) / 2, want.x, 1e-3f) << k;
    EXPECT_NEAR((a.y + b.y) / 2, want.y, 1e-3f) << k;
    const float across = Vector2::Distance(a, b);
    // At a bend the pair is spread further apart so that the band keeps its width, hence at least
    // 8; the cap of twice the width stops a sharp bend from growing a long spike.
    EXPECT_GE(across, 8 - 1e-3f) << k;
    EXPECT_LE(across, 16 + 1e-3f) << "mitre capped at " << k;
  }
  EXPECT_NEAR(Vector2::Distance(Pos(vh, 0), Pos(vh, 1)), 8, 1e-3f) << "square end";
  EXPECT_TRUE(Covered(vh, {s.x, s.y}));
  EXPECT_TRUE(Covered(vh, {e.x, e.y}));
  // At t = 0.5 the weights are 1, 3, 3, 1 over 8: x = (0 + 0 + 600 + 200) / 8 = 100 and y = (100 +
  // 90 - 90 - 100) / 8 = 0.
  EXPECT_TRUE(Covered(vh, {100, 0})) << "the middle of the S";
}

TEST(UILineDrawerTest, SegmentCountFollowsSmoothnessAndLength) {
  const Vector3 o{0, 0}, x{100, 0}, x2{200, 0}, x3{300, 0};
  // The control points split a straight 300 units evenly, and 42 is 14 for each 100 units of it.
  EXPECT_EQ(UILineDrawer::SegmentCount(o, x3, x, x2, 14), 42);
  EXPECT_EQ(UILineDrawer::SegmentCount(o, x3, x, x2, 1), 4) << "at least four";
  EXPECT_EQ(UILineDrawer::SegmentCount(o, x3, x, x2, 1e6f), 1024) << "at most 1024";
  // A NaN fails every ordered comparison and converting it to an integer is undefined, so it has
  // to end at the lower limit like the negative value below.
  EXPECT_EQ(UILineDrawer::SegmentCount(o, x3, x, x2, std::numeric_limits<float>::quiet_NaN()), 4);
  EXPECT_EQ(UILineDrawer::SegmentCount(o, x3, x, x2, -5), 4);
}

TEST(UILineDrawerTest, SidesFollowTheDirectionWhicheverWayTheCurveRuns) {
  const Vector3 top{0, 100}, bottom{60, -100};
  for (bool reversed : {false, true}) {
    VertexHelper vh;
    const Vector3 s = reversed ? bottom : top, e = reversed ? top : bottom;
    // The control points swap their offsets along with the ends, so both runs trace the same curve
    // and only the direction of travel differs.
    lines.DrawCurve(vh, s, e, s + Vector3{0, reversed ? 40.0f : -40.0f}, e + Vector3{0, reversed ? -40.0f : 40.0f}, 10,
                    kColor, 14, UICurveDirection::YAxis);
    // Along y the first side (v = 0) is the one towards smaller x.
    for (int k = 0; k < vh.currentVertCount(); k += 2) {
      // Sides taken from the direction of travel would swap in the reversed run, and a texture
      // across the line would then flip.
      EXPECT_LT(vh.vertices()[k].position.x, vh.vertices()[k + 1].position.x) << k;
      EXPECT_EQ(vh.vertices()[k].uv0.y, 0);
      EXPECT_EQ(vh.vertices()[k + 1].uv0.y, 1);
    }
  }
  VertexHelper vh;
  // This curve runs from right to left, the case in which sides based on travel would come out the
  // other way round.
  lines.DrawCurve(vh, {200, 0}, {0, 20}, {150, 0}, {50, 20}, 10, kColor, 14, UICurveDirection::XAxis);
  for (int k = 0; k < vh.currentVertCount(); k += 2)
    EXPECT_LT(vh.vertices()[k].position.y, vh.vertices()[k + 1].position.y) << "along x: smaller y first";
}

TEST(UILineDrawerTest, SameInputsSameMeshRandomIncluded) {
  const Vector3 s{0, 0}, e{120, 80}, c1{60, 0}, c2{60, 80};
  for (auto direction : {UICurveDirection::XAxis, UICurveDirection::YAxis, UICurveDirection::Random}) {
    VertexHelper a, b;
    lines.DrawCurve(a, s, e, c1, c2, 7, kColor, 14, direction);
    lines.DrawCurve(b, s, e, c1, c2, 7, kColor, 14, direction);
    ASSERT_EQ(a.currentVertCount(), b.currentVertCount());
    // Comparing bytes is stricter than comparing floats, as even 0 and -0 differ. The Random
    // direction must therefore depend on the inputs alone and hold no state between calls.
    EXPECT_EQ(std::memcmp(a.vertices().data(), b.vertices().data(), a.vertices().size_bytes()), 0);
    EXPECT_TRUE(std::equal(a.indices().begin(), a.indices().end(), b.indices().begin()));
  }
}

TEST(UILineDrawerTest, SpriteCurveRunsTheSpriteAlongTheCurve) {
  auto texture = std::make_shared<Texture2D>(64, 32);
  // The sprite's rect in a 64 by 32 texture spans u from 16 / 64 = 0.25 to 48 / 64 = 0.75, and v
  // from 8 / 32 = 0.25 to 24 / 32 = 0.75.
  auto sprite = Sprite::Create(texture, {16, 8, 32, 16}, {0.5f, 0.5f});
  VertexHelper vh;
  // Two vertices already there: the curve's indices count from them.
  vh.AddVert({0, 0, 0}, kColor, {0, 0});
  vh.AddVert({0, 0, 0}, kColor, {0, 0});
  lines.DrawSpriteCurve(vh, {0, 0}, {100, 0}, {30, 0}, {70, 0}, 4, kColor, 14, sprite.get(), UICurveDirection::XAxis);
  ASSERT_GT(vh.currentVertCount(), 2);
  EXPECT_EQ(*std::min_element(vh.indices().begin(), vh.indices().end()), 2u);
  const auto v = vh.vertices();
  EXPECT_FLOAT_EQ(v[2].uv0.x, 0.25f);
  EXPECT_FLOAT_EQ(v[2].uv0.y, 0.25f);
  EXPECT_FLOAT_EQ(v[3].uv0.y, 0.75f);
  EXPECT_FLOAT_EQ(v.back().uv0.x, 0.75f);
  // Evenly spaced samples on a straight cubic with these control points: u follows the length.
  for (std::size_t k = 2; k + 2 < v.size(); k += 2) EXPECT_LE(v[k].uv0.x, v[k + 2].uv0.x);
  // The expected u comes from the sample's own x, as the curve is straight and 100 long: at x = 50
  // it is 0.25 + 0.5 * 0.5 = 0.5.
  const float halfway = v[2].uv0.x + (v.back().uv0.x - v[2].uv0.x) * (v[v.size() / 2 + 1].position.x / 100);
  EXPECT_NEAR(v[v.size() / 2 + 1].uv0.x, halfway, 1e-4f);

  VertexHelper plain;
  lines.DrawSpriteCurve(plain, {0, 0}, {100, 0}, {30, 0}, {70, 0}, 4, kColor, 14, nullptr, UICurveDirection::XAxis);
  EXPECT_FLOAT_EQ(plain.vertices().front().uv0.x, 0);
  EXPECT_FLOAT_EQ(plain.vertices().back().uv0.x, 1) << "without a sprite: 0 .. 1";
}

TEST(UILineDrawerTest, NothingForZeroLengthOrBadInput) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // All the refused calls share one helper, so a single stray vertex or index from any of them
  // shows in the counts below.
  VertexHelper vh;
  lines.DrawLine(vh, {5, 5}, {5, 5}, 3, kColor);
  lines.DrawLine(vh, {5, 5}, {9, 5}, 0, kColor);
  lines.DrawLine(vh, {5, 5}, {nan, 5}, 3, kColor);
  lines.DrawCurve(vh, {5, 5}, {5, 5}, {5, 5}, {5, 5}, 3, kColor, 14, UICurveDirection::YAxis);
  lines.DrawCurve(vh, {0, 0}, {50, 50}, {inf, 0}, {0, 50}, 3, kColor, 14, UICurveDirection::YAxis);
  // A NaN width would slip past a plain test for width <= 0, which is false for NaN.
  lines.DrawCurve(vh, {0, 0}, {50, 50}, {0, 0}, {50, 50}, nan, kColor, 14, UICurveDirection::YAxis);
  lines.DrawSpriteCurve(vh, {1, 1}, {1, 1}, {1, 1}, {1, 1}, 3, kColor, 14, nullptr, UICurveDirection::Random);
  EXPECT_EQ(vh.currentVertCount(), 0);
  EXPECT_EQ(vh.currentIndexCount(), 0);

  // Control points on the ends: a straight curve, still whole.
  lines.DrawCurve(vh, {0, 0}, {50, 0}, {0, 0}, {50, 0}, 3, kColor, 1, UICurveDirection::YAxis);
  // Smoothness 1 over this short curve gives the minimum of four segments, so 2 * (4 + 1)
  // vertices. The count also relies on the helper still being empty.
  EXPECT_EQ(vh.currentVertCount(), 10);
  // With a control point on its end, the cubic's derivative there is zero, and normalising it
  // would put NaN into the positions.
  for (const auto& v : vh.vertices()) EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
}

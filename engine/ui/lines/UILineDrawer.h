#pragma once
// The UI line and curve drawing library: straight lines and cubic curves as triangle ribbons
// appended to a vertex builder. Deterministic: the same inputs always give the same mesh.
//
// - A straight line is one quad of `width` across, reaching width / 2 past each end (square caps).
// - A cubic curve is sampled at equal steps of its parameter; the number of segments is
//   ceil(smoothness × control-polygon length / 100), clamped to 4..1024 (a non-finite or
//   non-positive smoothness gives 4). Each sample gets a cross-section of `width` perpendicular
//   to the curve (mitred at the joins, the mitre capped at twice the half width); the ends are
//   cut square at the end points.
// - The direction names the axis the curve runs along and fixes which side of the ribbon is its
//   first side (texture v = 0): along y, the side towards smaller x; along x, the side towards
//   smaller y; random, a side chosen by a hash of the inputs. So a sprite keeps its orientation
//   across the line whichever way the curve was drawn.
// - A sprite-textured curve runs the sprite's outer texture rectangle along the curve by arc
//   length (u) and across it (v); without a sprite the texture coordinates run 0..1 the same way.
// Nothing is appended for a zero-length line or curve, a width that is not positive, or any
// non-finite input.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Sprite;

enum class UICurveDirection { XAxis = 0, YAxis = 1, Random = 2 };

// Virtual so that a graphic can be handed a recording drawer in tests.
class UILineDrawer {
 public:
  virtual ~UILineDrawer() = default;

  virtual void DrawLine(VertexHelper& vh, Vector3 start, Vector3 end, float width, Color32 color) const;
  virtual void DrawCurve(VertexHelper& vh, Vector3 start, Vector3 end, Vector3 ctrl1, Vector3 ctrl2, float width,
                         Color32 color, float smoothness, UICurveDirection direction) const;
  virtual void DrawSpriteCurve(VertexHelper& vh, Vector3 start, Vector3 end, Vector3 ctrl1, Vector3 ctrl2, float width,
                               Color32 color, float smoothness, const Sprite* sprite, UICurveDirection direction) const;

  // The library's own drawer (stateless).
  static const UILineDrawer& Default();

  // Segments a curve with these control points is sampled with.
  static int SegmentCount(Vector3 start, Vector3 end, Vector3 ctrl1, Vector3 ctrl2, float smoothness);
  // The point of the cubic at parameter t in 0..1.
  static Vector3 CubicPoint(Vector3 start, Vector3 ctrl1, Vector3 ctrl2, Vector3 end, float t);
};

}  // namespace engine

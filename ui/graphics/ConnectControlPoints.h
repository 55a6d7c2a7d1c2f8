#pragma once
// Control points of the connecting curves: each end reaches |start - end| / mid along the axis
// the curve leaves it, at most the ends' distance along that axis.
#include <algorithm>
#include <cmath>

#include "engine/math/Vector.h"

namespace connect_curve {

struct ControlPoints {
  engine::Vector3 ctrl1, ctrl2;
};

// topToDown: the curve leaves the start downwards and enters the end from above; otherwise it
// leaves to the right and enters from the left. A mid of 0 or less (or NaN) takes the axis
// distance as reach, so no infinity reaches a vertex.
inline ControlPoints Compute(engine::Vector3 start, engine::Vector3 end, float mid, bool topToDown) {
  const float limit = topToDown ? std::fabs(start.y - end.y) : std::fabs(end.x - start.x);
  const float reach = mid > 0 ? std::min((start - end).magnitude() / mid, limit) : limit;
  if (topToDown) return {start + engine::Vector3{0, -reach, 0}, end + engine::Vector3{0, reach, 0}};
  return {start + engine::Vector3{reach, 0, 0}, end + engine::Vector3{-reach, 0, 0}};
}

}  // namespace connect_curve

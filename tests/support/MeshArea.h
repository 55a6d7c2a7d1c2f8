#pragma once
// The area a graphic's built mesh covers: the sum of its triangles' areas in local units.
#include <cmath>
#include <cstddef>

#include "engine/ui/Graphic.h"

namespace testing_support {

inline float MeshArea(const engine::Graphic& g) {
  const auto& v = g.meshVertices();
  const auto& idx = g.meshIndices();
  float area = 0;
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    const engine::Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

}  // namespace testing_support

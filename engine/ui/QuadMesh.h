#pragma once
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

// Appends an axis-aligned quad from corner p0 to corner p1 (uv0 to uv1), as two triangles.
inline void AddQuad(VertexHelper& vh, Vector2 p0, Vector2 p1, Color32 c, Vector2 uv0, Vector2 uv1) {
  auto start = static_cast<std::uint32_t>(vh.currentVertCount());
  vh.AddVert({p0.x, p0.y, 0}, c, {uv0.x, uv0.y});
  vh.AddVert({p0.x, p1.y, 0}, c, {uv0.x, uv1.y});
  vh.AddVert({p1.x, p1.y, 0}, c, {uv1.x, uv1.y});
  vh.AddVert({p1.x, p0.y, 0}, c, {uv1.x, uv0.y});
  vh.AddTriangle(start, start + 1, start + 2);
  vh.AddTriangle(start + 2, start + 3, start);
}

}  // namespace engine

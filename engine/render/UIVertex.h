#pragma once
// One vertex of a UI mesh, as meshes are built and as the rasterizer draws them.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

struct UIVertex {
  Vector3 position;
  Vector3 normal{0, 0, -1};
  Vector4 tangent{1, 0, 0, -1};
  Color32 color{255, 255, 255, 255};
  Vector2 uv0;
  Vector2 uv1;
  Vector2 uv2;
  Vector2 uv3;

  static constexpr UIVertex simpleVert() { return {}; }
};

}  // namespace engine

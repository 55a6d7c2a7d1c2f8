#pragma once
// A triangle mesh asset: positions, 32-bit colours, first UVs and 32-bit triangle indices.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Object.h"

namespace engine {

class Mesh : public Object {
 public:
  Mesh() : Object("Mesh") {}
  explicit Mesh(std::string name) : Object(std::move(name)) {}

  void Clear() {
    vertices.clear();
    colors32.clear();
    uv.clear();
    triangles.clear();
  }
  int vertexCount() const { return static_cast<int>(vertices.size()); }

  std::vector<Vector3> vertices;
  std::vector<Color32> colors32;
  std::vector<Vector2> uv;
  std::vector<std::uint32_t> triangles;
};

}  // namespace engine

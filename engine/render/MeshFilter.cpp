/*
 * Registers the component and builds a quad of two clockwise triangles that share the diagonal
 * from bottom-left to top-right, corners 0 and 2.
 */
#include "engine/render/MeshFilter.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshFilter);

std::shared_ptr<Mesh> MeshFilter::Quad(Vector2 size) {
  auto mesh = std::make_shared<Mesh>("Quad");
  const float hx = size.x / 2, hy = size.y / 2;
  mesh->vertices = {{-hx, -hy, 0}, {-hx, hy, 0}, {hx, hy, 0}, {hx, -hy, 0}};
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh->triangles = {0, 1, 2, 2, 3, 0};
  return mesh;
}

}  // namespace engine

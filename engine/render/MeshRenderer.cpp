/*
 * Turns the object's mesh into screen-space vertices and hands them to the rasterizer with its
 * triangle indices. Bounds and drawing both get the mesh through MeshOf, so an object without a
 * drawable mesh has no bounds and draws nothing.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/raster/Rasterizer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer);

namespace {
// Null also for a mesh without vertices, which lets localBounds read vertices[0] unchecked.
const Mesh* MeshOf(const GameObject& go) {
  const auto* filter = go.GetComponent<MeshFilter>();
  return filter && filter->mesh && filter->mesh->vertexCount() > 0 ? filter->mesh.get() : nullptr;
}
}  // namespace

// Covers x and y in the object's own space; z is ignored and no transform is applied.
std::optional<Rect> MeshRenderer::localBounds() const {
  const Mesh* mesh = MeshOf(*gameObject());
  if (!mesh) return std::nullopt;
  Vector2 lo{mesh->vertices[0].x, mesh->vertices[0].y}, hi = lo;
  for (const Vector3& v : mesh->vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

void MeshRenderer::Draw(Camera& camera, Rasterizer& target) {
  const Mesh* mesh = MeshOf(*gameObject());
  if (!mesh) return;
  // Applied right to left: local to world, then world to screen.
  const Matrix4x4 m = camera.worldToScreenMatrix() * transform()->localToWorldMatrix();
  const std::size_t n = mesh->vertices.size();
  vertices_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    UIVertex& v = vertices_[i];
    v.position = m.MultiplyPoint3x4(mesh->vertices[i]);
    // Colours and UVs may be shorter than the vertex list; the vertices beyond them get white and
    // (0, 0).
    v.color = i < mesh->colors32.size() ? mesh->colors32[i] : Color32(255, 255, 255, 255);
    v.uv0 = i < mesh->uv.size() ? mesh->uv[i] : Vector2{0, 0};
  }
  DrawState state;
  state.material = drawMaterial(0);
  target.DrawMesh(vertices_, mesh->triangles, state);
}

}  // namespace engine

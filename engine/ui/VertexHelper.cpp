/*
 * Gathers vertices and triangle indices, and converts between this indexed form and a flat stream
 * of three vertices per triangle. Flattening duplicates shared corners, and loading a stream
 * replaces the contents with sequential indices, so a quad's 4 vertices come back as 6.
 */
#include "engine/ui/VertexHelper.h"

#include "engine/base/Debug.h"

namespace engine {

VertexHelper::VertexHelper(const Mesh& mesh) {
  vertices_.resize(mesh.vertices.size());
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    vertices_[i].position = mesh.vertices[i];
    // The colour and UV arrays may be shorter than the positions; vertices past their end keep the
    // UIVertex defaults.
    if (i < mesh.colors32.size()) vertices_[i].color = mesh.colors32[i];
    if (i < mesh.uv.size()) vertices_[i].uv0 = mesh.uv[i];
  }
  indices_ = mesh.triangles;
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv0) {
  UIVertex v;
  v.position = position;
  v.color = color;
  v.uv0 = uv0;
  vertices_.push_back(v);
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv0, Vector2 uv1, Vector3 normal, Vector4 tangent) {
  UIVertex v;
  v.position = position;
  v.color = color;
  v.uv0 = uv0;
  v.uv1 = uv1;
  v.normal = normal;
  v.tangent = tangent;
  vertices_.push_back(v);
}

void VertexHelper::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

void VertexHelper::AddUIVertexQuad(std::span<const UIVertex> quad) {
  // A shorter span adds nothing, and entries past the fourth are ignored.
  if (quad.size() < 4) return;
  auto start = static_cast<std::uint32_t>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back(quad[i]);
  // With 8 vertices already present, the triangles are (8, 9, 10) and (10, 11, 8).
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const std::uint32_t> indices) {
  auto start = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (std::uint32_t i : indices) {
    if (i >= vertices.size()) {
      Debug::LogError("VertexHelper: index outside the vertex stream");
      continue;
    }
    indices_.push_back(start + i);
  }
}

void VertexHelper::AddUIVertexTriangleStream(std::span<const UIVertex> stream) {
  // The stream must not view this helper's own vertices, which are cleared before the copy.
  Clear();
  // Drops an incomplete last triangle: 8 vertices keep 6.
  std::size_t n = stream.size() - stream.size() % 3;
  vertices_.assign(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(n));
  indices_.resize(n);
  for (std::size_t i = 0; i < n; ++i) indices_[i] = static_cast<std::uint32_t>(i);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  for (std::uint32_t i : indices_)
    if (i < vertices_.size()) stream.push_back(vertices_[i]);
}

void VertexHelper::FillMesh(Mesh& mesh) const {
  // Carries over position, colour and uv0 only.
  mesh.Clear();
  for (const auto& v : vertices_) {
    mesh.vertices.push_back(v.position);
    mesh.colors32.push_back(v.color);
    mesh.uv.push_back(v.uv0);
  }
  mesh.triangles = indices_;
}

}  // namespace engine

#pragma once
// Builds a graphic's mesh: vertices with position, 32-bit colour and UVs, and 32-bit triangle
// indices; also converts to and from the full-vertex stream forms (three vertices per triangle).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/UIVertex.h"

namespace engine {

class VertexHelper {
 public:
  VertexHelper() = default;
  explicit VertexHelper(const Mesh& mesh);

  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }

  void AddVert(Vector3 position, Color32 color, Vector2 uv0);
  void AddVert(Vector3 position, Color32 color, Vector2 uv0, Vector2 uv1, Vector3 normal, Vector4 tangent);
  void AddVert(const UIVertex& v) { vertices_.push_back(v); }
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Four vertices as two triangles (0, 1, 2) and (2, 3, 0).
  void AddUIVertexQuad(std::span<const UIVertex> quad);
  // Appends vertices and indices that refer to them (relative to the appended block).
  void AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const std::uint32_t> indices);
  // Replaces the contents with a triangle list, three vertices per triangle.
  void AddUIVertexTriangleStream(std::span<const UIVertex> stream);
  // The mesh as a triangle list, three vertices per triangle.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;

  void PopulateUIVertex(UIVertex& v, int index) const { v = vertices_.at(index); }
  void SetUIVertex(const UIVertex& v, int index) { vertices_.at(index) = v; }
  void FillMesh(Mesh& mesh) const;

  std::span<const UIVertex> vertices() const { return vertices_; }
  std::span<const std::uint32_t> indices() const { return indices_; }
  std::vector<UIVertex>& mutableVertices() { return vertices_; }
  std::vector<std::uint32_t>& mutableIndices() { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine

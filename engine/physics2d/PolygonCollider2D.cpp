/*
 * Keeps a polygon as one list of point paths, shared by the field visitor and the accessors. The
 * accessors copy points both in and out, so a caller changes the shape only through the setters.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include <string>

#include "engine/base/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::VisitFields(FieldVisitor& v) { v.Field("m_Paths", m_Paths); }

std::vector<Vector2> PolygonCollider2D::points() const {
  return m_Paths.empty() ? std::vector<Vector2>() : m_Paths.front();
}

void PolygonCollider2D::SetPoints(std::span<const Vector2> points) {
  // front() needs an element, so a collider without paths gains one here, even when `points` is
  // empty.
  if (m_Paths.empty()) m_Paths.emplace_back();
  m_Paths.front().assign(points.begin(), points.end());
}

void PolygonCollider2D::SetPathCount(int count) {
  // Checked while still signed: cast to size_t, -1 would become a huge size and resize would
  // throw.
  if (count < 0) {
    Debug::LogError("PolygonCollider2D: path count " + std::to_string(count) + " is negative");
    return;
  }
  m_Paths.resize(static_cast<std::size_t>(count));
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
  if (index < 0 || index >= pathCount()) {
    Debug::LogError("PolygonCollider2D: no path " + std::to_string(index) + " on '" + name() + "' (" +
                    std::to_string(pathCount()) + " paths)");
    return {};
  }
  return m_Paths[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::span<const Vector2> points) {
  // Points are replaced, but the list never grows here; SetPathCount(index + 1) has to come first
  // for a new path.
  if (index < 0 || index >= pathCount()) {
    Debug::LogError("PolygonCollider2D: no path " + std::to_string(index) + " on '" + name() + "' (" +
                    std::to_string(pathCount()) + " paths)");
    return;
  }
  m_Paths[static_cast<std::size_t>(index)].assign(points.begin(), points.end());
}

int PolygonCollider2D::GetTotalPointCount() const {
  std::size_t total = 0;
  for (const auto& path : m_Paths) total += path.size();
  return static_cast<int>(total);
}

}  // namespace engine

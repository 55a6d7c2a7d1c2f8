#pragma once
// A 2D polygon collider as data: paths of points in the object's local space and the enabled
// flag. There is no physics simulation; screens use the polygon as an editor-drawn shape.
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class PolygonCollider2D : public Behaviour {
 public:
  std::string_view TypeName() const override { return "PolygonCollider2D"; }
  void VisitFields(FieldVisitor& v) override;

  // Path 0; empty when the collider has no path.
  std::vector<Vector2> points() const;
  // Replaces path 0, making it when the collider has no path.
  void SetPoints(std::span<const Vector2> points);

  int pathCount() const { return static_cast<int>(m_Paths.size()); }
  // Keeps the first `count` paths, or adds empty ones; a negative count is refused (error logged).
  void SetPathCount(int count);
  // A copy of the path; an index outside 0..pathCount-1 gives an empty path with an error logged.
  std::vector<Vector2> GetPath(int index) const;
  // An index outside 0..pathCount-1 changes nothing (error logged).
  void SetPath(int index, std::span<const Vector2> points);
  int GetTotalPointCount() const;

 private:
  std::vector<std::vector<Vector2>> m_Paths;
};

}  // namespace engine

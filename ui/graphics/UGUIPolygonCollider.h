#pragma once
// Scales the object's 2D polygon collider path by a factor, for polygons drawn at a reference
// scale. Each call scales the current path again.
#include <string_view>
#include <vector>

#include "engine/base/Ptr.h"
#include "engine/math/Vector.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
class PolygonCollider2D;
}

class UGUIPolygonCollider : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "UGUIPolygonCollider"; }
  void VisitFields(engine::FieldVisitor& v) override;

  // Logs "当前缩放： " and the factor, then multiplies path 0 by `identity`. Without a collider
  // (or a path 0) nothing changes (error logged).
  void SetIdentity();

  float identity = 140;

 private:
  void SetPos();

  float originIdentity = 100;
  engine::Ptr<engine::PolygonCollider2D> poly2D;
  std::vector<engine::Vector2> pos_save;
};

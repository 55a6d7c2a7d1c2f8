#pragma once
// An editor aid that outlines UI rectangles while `DrawLine` is set. The player has no editor
// drawing, so here it only carries its setting.
#include <array>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/scene/MonoBehaviour.h"

class DebugUILine : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "DebugUILine"; }
  void VisitFields(engine::FieldVisitor& v) override;

  bool DrawLine = false;

 private:
  inline static std::array<engine::Vector3, 4> fourCorners{};
};

#pragma once
// The eight-direction outline with an optional enlarged drop shadow, shared by OutlineEight (on
// a text) and OutlineEightImage (on an image). Draw order: drop shadow, the eight outline
// copies, then the graphic itself.
#include <cstddef>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/UIVertex.h"
#include "engine/ui/effects/Shadow.h"

class OutlineEightEffect : public engine::Shadow {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void ModifyMesh(engine::VertexHelper& vh) override;

  bool AddShadow = false;
  engine::Color32 ShadowColor{0, 0, 0, 0};
  engine::Vector2 ShadowOffset{0, 0};
  float ShadowScale = 1;

 protected:
  // Appends a copy of verts[from, to) and turns the range into the shadow: shifted by the
  // offset and grown by ShadowScale on every side of each quad.
  void ApplyDropShadow(std::vector<engine::UIVertex>& verts, std::size_t from, std::size_t to) const;
};

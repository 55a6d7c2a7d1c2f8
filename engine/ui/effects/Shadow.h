#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/UIVertex.h"
#include "engine/ui/effects/BaseMeshEffect.h"

namespace engine {

// Draws a copy of the mesh behind it, offset by `effectDistance`, in `effectColor`.
class Shadow : public BaseMeshEffect {
 public:
  std::string_view TypeName() const override { return "Shadow"; }
  void VisitFields(FieldVisitor& v) override;
  void ModifyMesh(VertexHelper& vh) override;

  Color effectColor() const { return m_EffectColor; }
  void SetEffectColor(Color c);
  Vector2 effectDistance() const { return m_EffectDistance; }
  void SetEffectDistance(Vector2 d);
  bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
  void SetUseGraphicAlpha(bool value);

 protected:
  // Copies verts[start, end) to the end of the list and turns the block itself into the copy
  // shifted by (x, y) in `color` (alpha scaled by each vertex's alpha with the graphic-alpha flag).
  void ApplyShadow(std::vector<UIVertex>& verts, Color32 color, std::size_t start, std::size_t end, float x, float y);

  Color m_EffectColor{0, 0, 0, 0.5f};
  Vector2 m_EffectDistance{1, -1};
  bool m_UseGraphicAlpha = true;
};

}  // namespace engine

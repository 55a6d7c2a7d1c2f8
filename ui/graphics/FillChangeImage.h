#pragma once
// Draws its sprite as a 3 x 3 grid whose inner cut lines sit at fractions of the rectangle
// (`XFillPercent`, `YFillPercent`) and of the texture rectangle; the centre cell is optional.
// The whole rectangle takes pointer hits, an empty centre included.
#include <array>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"

class FillChangeImage : public engine::Image {
 public:
  std::string_view TypeName() const override { return "FillChangeImage"; }
  void VisitFields(engine::FieldVisitor& v) override;

  // Editor range 0 .. 0.5; values set from code outside it are clamped when the mesh is built.
  float XFillPercent = 0.1f;
  float YFillPercent = 0.1f;
  bool m_FillCenter = false;

  bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) override;

  // Corners (min x, min y), (min x, max y), (max x, max y), (max x, min y) at z = 0 and the
  // triangles (0, 1, 2) and (2, 3, 0), counted from the vertex count before the call.
  static void AddQuad(engine::VertexHelper& vh, engine::Vector2 posMin, engine::Vector2 posMax, engine::Color32 color,
                      engine::Vector2 uvMin, engine::Vector2 uvMax);

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  // Cut lines of the last rebuild, shared by every instance; valid only during one rebuild.
  static std::array<engine::Vector2, 4> s_VertScratch;
  static std::array<engine::Vector2, 4> s_UVScratch;
};

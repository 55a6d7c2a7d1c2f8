/*
 * Adds a shadow by flattening the mesh to a triangle stream, doubling it, and shifting and
 * recolouring the first half so that it draws beneath. The setters mark the graphic's vertices
 * dirty only when the stored value changes.
 */
#include "engine/ui/effects/Shadow.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Shadow);

void Shadow::VisitFields(FieldVisitor& v) {
  v.Field("m_EffectColor", m_EffectColor);
  v.Field("m_EffectDistance", m_EffectDistance);
  v.Field("m_UseGraphicAlpha", m_UseGraphicAlpha);
}

void Shadow::SetEffectColor(Color c) {
  if (m_EffectColor == c) return;
  m_EffectColor = c;
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}
void Shadow::SetEffectDistance(Vector2 d) {
  constexpr float kMax = 600;
  // Clamped before the comparison, so setting 700 when 600 is already stored counts as no change.
  d.x = std::clamp(d.x, -kMax, kMax);
  d.y = std::clamp(d.y, -kMax, kMax);
  if (m_EffectDistance == d) return;
  m_EffectDistance = d;
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}
void Shadow::SetUseGraphicAlpha(bool value) {
  if (m_UseGraphicAlpha == value) return;
  m_UseGraphicAlpha = value;
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, Color32 color, std::size_t start, std::size_t end, float x,
                         float y) {
  end = std::min(end, verts.size());
  if (start >= end) return;
  // Room for the whole copy up front, so the pushes below do not reallocate.
  verts.reserve(verts.size() + (end - start));
  // The block's vertices go to the end unchanged; the block itself becomes the shifted copy, so
  // the shadow draws before the mesh it was made from.
  for (std::size_t i = start; i < end; ++i) verts.push_back(verts[i]);
  for (std::size_t i = start; i < end; ++i) {
    UIVertex& v = verts[i];
    v.position.x += x;
    v.position.y += y;
    Color32 c = color;
    // Shadow alpha 128 on a vertex of alpha 128 gives 128 * 128 / 255 = 64, rounded down.
    if (m_UseGraphicAlpha) c.a = static_cast<std::uint8_t>(c.a * v.color.a / 255);
    v.color = c;
  }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
  if (!IsActive()) return;
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  // A stream of 6 vertices becomes 12: 0 to 5 are the shadow, 6 to 11 the original.
  ApplyShadow(stream, m_EffectColor, 0, stream.size(), m_EffectDistance.x, m_EffectDistance.y);
  vh.AddUIVertexTriangleStream(stream);
}

}  // namespace engine

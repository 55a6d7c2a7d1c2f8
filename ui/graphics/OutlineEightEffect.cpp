#include "ui/graphics/OutlineEightEffect.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/scene/FieldVisitor.h"

using namespace engine;

namespace {

constexpr float kDiagonal = 0.707f;

}  // namespace

void OutlineEightEffect::VisitFields(FieldVisitor& v) {
  Shadow::VisitFields(v);
  v.Field("AddShadow", AddShadow);
  Color shadowColor = ShadowColor;
  v.Field("ShadowColor", shadowColor);
  if (v.IsReading()) ShadowColor = shadowColor;
  v.Field("ShadowOffset", ShadowOffset);
  v.Field("ShadowScale", ShadowScale);
}

void OutlineEightEffect::ModifyMesh(VertexHelper& vh) {
  if (!IsActive()) return;
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  const std::size_t n = stream.size();
  std::size_t start = 0;
  if (AddShadow) {
    start = n;
    ApplyDropShadow(stream, 0, n);
  }
  const float ex = m_EffectDistance.x, ey = m_EffectDistance.y;
  const std::array<Vector2, 8> shifts = {
      Vector2{-ex * kDiagonal, -ey * kDiagonal},
      Vector2{-ex * kDiagonal, ey * kDiagonal},
      Vector2{ex * kDiagonal, -ey * kDiagonal},
      Vector2{ex * kDiagonal, ey * kDiagonal},
      Vector2{-ex, 0},
      Vector2{ex, 0},
      Vector2{0, -ey},
      Vector2{0, ey},
  };
  const Color32 effect = m_EffectColor;
  stream.reserve(stream.size() + 8 * (stream.size() - start));
  for (const Vector2& shift : shifts) {
    const std::size_t count = stream.size();
    ApplyShadow(stream, effect, start, count, shift.x, shift.y);
    start = count;
  }
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream);
}

// Each vertex grows away from the centre of its quad (the six stream vertices of two
// triangles), whatever order the corners come in: text quads and image quads alike.
void OutlineEightEffect::ApplyDropShadow(std::vector<UIVertex>& verts, std::size_t from, std::size_t to) const {
  verts.reserve(verts.size() * 2);
  for (std::size_t k = from; k < to; ++k) verts.push_back(verts[k]);
  const float scale = ShadowScale;
  for (std::size_t k = from; k < to; ++k) {
    // The table for text quads (top-left, top-right, bottom-right, bottom-left) decides where
    // the centre does not: a quad of no width or height, or vertices past the last whole quad.
    float sx = (k % 6 == 1 || k % 6 == 2 || k % 6 == 3) ? 1.0f : -1.0f;
    float sy = (k % 6 == 2 || k % 6 == 3 || k % 6 == 4) ? -1.0f : 1.0f;
    const std::size_t quad = from + (k - from) / 6 * 6;
    if (quad + 6 <= to) {
      float minX = verts[quad].position.x, maxX = minX, minY = verts[quad].position.y, maxY = minY;
      for (std::size_t q = quad; q < quad + 6; ++q) {
        minX = std::min(minX, verts[q].position.x);
        maxX = std::max(maxX, verts[q].position.x);
        minY = std::min(minY, verts[q].position.y);
        maxY = std::max(maxY, verts[q].position.y);
      }
      const float cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
      UIVertex& v = verts[k];
      if (v.position.x > cx) sx = 1;
      if (v.position.x < cx) sx = -1;
      if (v.position.y > cy) sy = 1;
      if (v.position.y < cy) sy = -1;
    }
    UIVertex& v = verts[k];
    v.position.x += ShadowOffset.x + sx * scale;
    v.position.y += ShadowOffset.y + sy * scale;
    Color32 c = ShadowColor;
    if (m_UseGraphicAlpha) c.a = static_cast<std::uint8_t>(c.a * v.color.a / 255);
    v.color = c;
  }
}

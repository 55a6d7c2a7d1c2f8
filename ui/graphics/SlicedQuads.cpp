/*
 * Appends axis-aligned textured quads to a mesh being built. AddSliced falls back to AddSimple for
 * a sprite without border and otherwise lays out a three-by-three grid; both end in AddQuad.
 */
#include "ui/graphics/SlicedQuads.h"

#include <algorithm>
#include <array>
#include <cstdint>

using namespace engine;

namespace sliced_quads {

void AddQuad(VertexHelper& vh, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin, Vector2 uvMax) {
  // Read before the vertices go in, so the indices suit a mesh that already has content: after 8
  // vertices the triangles are (8, 9, 10) and (8, 10, 11).
  const auto i = static_cast<std::uint32_t>(vh.currentVertCount());
  vh.AddVert({posMin.x, posMin.y, 0}, color, {uvMin.x, uvMin.y});
  vh.AddVert({posMin.x, posMax.y, 0}, color, {uvMin.x, uvMax.y});
  vh.AddVert({posMax.x, posMax.y, 0}, color, {uvMax.x, uvMax.y});
  vh.AddVert({posMax.x, posMin.y, 0}, color, {uvMax.x, uvMin.y});
  vh.AddTriangle(i, i + 1, i + 2);
  vh.AddTriangle(i, i + 2, i + 3);
}

void AddSimple(VertexHelper& vh, Rect rect, const Sprite& sprite, Color32 color) {
  const Vector4 outer = sprite.outerUV();
  AddQuad(vh, rect.min(), rect.max(), color, {outer.x, outer.y}, {outer.z, outer.w});
}

void AddSliced(VertexHelper& vh, Rect rect, const Sprite& sprite, Color32 color) {
  rect.width = std::max(rect.width, 0.0f);
  rect.height = std::max(rect.height, 0.0f);
  const Vector4 border = sprite.border();
  const float borderSqr = border.x * border.x + border.y * border.y + border.z * border.z + border.w * border.w;
  if (borderSqr < 1e-10f) {
    AddSimple(vh, rect, sprite, color);
    return;
  }
  const Vector4 outer = sprite.outerUV();
  const Vector4 inner = sprite.innerUV();
  // Left and bottom are served first and right and top get the rest, so strips never overlap:
  // width 30 with side borders of 20 gives left 20, right 10 and an empty middle.
  const float left = std::min(border.x, rect.width);
  const float bottom = std::min(border.y, rect.height);
  const float right = std::min(border.z, rect.width - left);
  const float top = std::min(border.w, rect.height - bottom);
  const std::array<float, 4> xs = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
  const std::array<float, 4> ys = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
  // Not shortened along with the borders, so a narrowed strip squeezes its whole piece of texture.
  const std::array<float, 4> us = {outer.x, inner.x, inner.z, outer.z};
  const std::array<float, 4> vs = {outer.y, inner.y, inner.w, outer.w};
  // Empty cells are emitted too, so a sliced sprite adds 36 vertices at every size.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      AddQuad(vh, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, color, {us[col], vs[row]},
              {us[col + 1], vs[row + 1]});
}

}  // namespace sliced_quads

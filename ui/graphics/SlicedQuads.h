#pragma once
// The HP bar's quads: a simple quad with the sprite's outer texture rectangle, or nine of them
// sliced by the sprite's border (in rectangle units as they are).
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/VertexHelper.h"

namespace sliced_quads {

// Corners (x0, y0), (x0, y1), (x1, y1), (x1, y0), triangles (0, 1, 2) and (0, 2, 3).
void AddQuad(engine::VertexHelper& vh, engine::Vector2 posMin, engine::Vector2 posMax, engine::Color32 color,
             engine::Vector2 uvMin, engine::Vector2 uvMax);
void AddSimple(engine::VertexHelper& vh, engine::Rect rect, const engine::Sprite& sprite, engine::Color32 color);
// One quad for a sprite without border, else nine, row by row from the bottom. A negative width
// or height counts as 0, so no quad turns inside out.
void AddSliced(engine::VertexHelper& vh, engine::Rect rect, const engine::Sprite& sprite, engine::Color32 color);

}  // namespace sliced_quads

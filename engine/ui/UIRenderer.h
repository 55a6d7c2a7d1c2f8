#pragma once
// Draws canvases with the CPU rasterizer: a depth-first walk in sibling order (later siblings on
// top), canvas-group alpha carried down, clipping rectangles from rect masks, stencil masks
// nested by depth.
#include <vector>

namespace engine {

class Camera;
class Canvas;
class Graphic;
class Rasterizer;

class UIRenderer {
 public:
  // The canvases drawn by `camera` (null: overlay canvases) into the rasterizer's target.
  static void DrawCanvases(Camera* camera, Rasterizer& rasterizer);
  static void DrawCanvas(Canvas& root, Rasterizer& rasterizer);
  // The drawable graphics under a root canvas in draw order; sets each graphic's depth.
  static void CollectGraphics(Canvas& root, std::vector<Graphic*>& out);
};

}  // namespace engine

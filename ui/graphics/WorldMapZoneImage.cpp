/*
 * Hit-tests an image against a polygon in its own local space. Start copies the collider's points
 * and switches the collider off. From then on a racyast point is converted to local coordinates
 * and tested against the copy, which JudgeInside and OutsideRect read as well.
 */
#include "ui/graphics/WorldMapZoneImage.h"

#include <algorithm>

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransformUtility.h"

static const bool kWorldMapZoneImageRegistered =
    engine::ComponentRegistry::Register<WorldMapZoneImage>("WorldMapZoneImage", {"Image"});

engine::Ptr<engine::Camera> WorldMapZoneImage::MyUICamera;

void WorldMapZoneImage::Start() {
  engine::Image::Start();
  rectTransform_ = rectTransform();
  if (auto* collider = GetComponent<engine::PolygonCollider2D>()) {
    Vertexs = collider->points();
    // The hit test reads only the copied points, so the collider need not stay enabled.
    collider->SetEnabled(false);
  }
}

void WorldMapZoneImage::OnDestroy() {
  engine::Image::OnDestroy();
  rectTransform_.reset();
  Vertexs.reset();
}

bool WorldMapZoneImage::IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) {
  if (!Vertexs) return engine::Image::IsRaycastLocationValid(screenPoint, eventCamera);
  engine::Vector2 local;
  if (!rectTransform_ || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                             rectTransform_.get(), screenPoint, MyUICamera.get(), local))
    return false;
  return Contains(*Vertexs, local);
}

bool WorldMapZoneImage::Contains(std::span<const engine::Vector2> pVertexs, engine::Vector2 pPoint) {
  if (pVertexs.size() < 3) return false;
  // Each edge crossed to the right of the point flips the result. In the square (0, 0), (2, 0),
  // (2, 2), (0, 2) the point (1, 1) flips once, at the edge x = 2, and ends up inside.
  bool inside = false;
  const float px = pPoint.x, py = pPoint.y;
  // Edge by edge from each vertex to the next, the last one closing the polygon.
  engine::Vector2 start = pVertexs.back();
  for (const engine::Vector2 end : pVertexs) {
    const float a = start.x, b = start.y, c = end.x, d = end.y;
    // The edge spans the point's height (its lower end counted, its upper end not), so d != b.
    if (((py >= b && py < d) || (py < b && py >= d)) && px < a + (py - b) / (d - b) * (c - a)) inside = !inside;
    start = end;
  }
  return inside;
}

bool WorldMapZoneImage::JudgeInside(engine::Vector2 pos) const { return Vertexs && Contains(*Vertexs, pos); }

engine::Rect WorldMapZoneImage::OutsideRect() const {
  if (!Vertexs || Vertexs->empty()) return {0, 0, 0, 0};
  // Starting from the first vertex instead of 0 keeps the origin out of the rectangle when the
  // polygon lies wholly to one side of it.
  float xMin = Vertexs->front().x, xMax = xMin, yMin = Vertexs->front().y, yMax = yMin;
  for (const engine::Vector2& v : *Vertexs) {
    xMin = std::min(xMin, v.x);
    xMax = std::max(xMax, v.x);
    yMin = std::min(yMin, v.y);
    yMax = std::max(yMax, v.y);
  }
  return {xMin, yMin, xMax - xMin, yMax - yMin};
}

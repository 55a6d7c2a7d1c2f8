/*
 * Maps points between screen, world and rectangle-local space and snaps rectangles to whole
 * pixels. Screen points are cast along a ray onto the rectangle's plane, and the world hit is then
 * taken to local space for containment tests. A null camera means that world x and y are already
 * screen pixels.
 */
#include "engine/ui/RectTransformUtility.h"

#include <array>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 sp,
                                                              const Camera* camera, Vector3& world) {
  if (!rect) return false;
  if (!camera) {
    // Overlay: screen pixels are world units; intersect the screen-normal ray with the plane.
    Vector3 origin{sp.x, sp.y, 0};
    Vector3 normal = rect->rotation() * Vector3{0, 0, 1};
    Vector3 p0 = rect->position();
    // The rectangle is seen edge-on: the ray runs along its plane, and the division below would
    // blow up.
    if (std::fabs(normal.z) < 1e-6f) return false;
    // Solves for the depth at which the ray along z meets the plane. For an unrotated rectangle at
    // z = 5 the normal is (0, 0, 1) and t is 5. A negative t is accepted too.
    float t = Vector3::Dot(p0 - origin, normal) / normal.z;
    world = {origin.x, origin.y, origin.z + t};
    return true;
  }
  // Orthographic camera: the ray runs along the camera's forward axis.
  Vector3 near = camera->ScreenToWorldPoint({sp.x, sp.y, 0});
  Vector3 dir = camera->transform()->rotation() * Vector3{0, 0, 1};
  Vector3 normal = rect->rotation() * Vector3{0, 0, 1};
  float denom = Vector3::Dot(dir, normal);
  // The same edge-on test, here against the camera's direction.
  if (std::fabs(denom) < 1e-6f) return false;
  float t = Vector3::Dot(rect->position() - near, normal) / denom;
  world = near + dir * t;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 sp,
                                                              const Camera* camera, Vector2& local) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, sp, camera, world)) return false;
  Vector3 l = WorldToLocalPoint(rect, world);
  local = {l.x, l.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 sp, const Camera* camera) {
  Vector2 local;
  // This also rejects a null rectangle before it is dereferenced below.
  if (!ScreenPointToLocalPointInRectangle(rect, sp, camera, local)) return false;
  Rect r = rect->rect();
  // All four edges count as inside, so a point on the shared edge of two neighbours is in both.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
  if (!camera) return {world.x, world.y};
  Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, const Transform* element, const Canvas* canvas) {
  if (!canvas || !element) return point;
  Matrix4x4 toScreen = canvas->worldToScreenMatrix() * element->localToWorldMatrix();
  Vector3 s = toScreen.MultiplyPoint3x4({point.x, point.y, 0});
  // Depth is kept so that the way back starts from the same plane. At a screen scale of 2 with no
  // offset, local x 10.3 becomes 20.6, snaps to 21 and returns as 10.5.
  Vector3 snapped{std::round(s.x), std::round(s.y), s.z};
  Vector3 back =
      WorldToLocalMatrix(element).MultiplyPoint3x4(canvas->worldToScreenMatrix().inverse().MultiplyPoint3x4(snapped));
  return {back.x, back.y};
}

Matrix4x4 RectTransformUtility::WorldToLocalMatrix(const Transform* transform) {
  Matrix4x4 m = Matrix4x4::identity();
  for (const Transform* t = transform; t; t = t->parent()) {
    Vector3 scale = t->localScale();
    if (scale.z == 0) scale.z = 1;
    // Each parent is multiplied on the left while walking up, so after the root m maps local to
    // world.
    m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), scale) * m;
  }
  return m.inverse();
}

Vector3 RectTransformUtility::WorldToLocalPoint(const Transform* transform, Vector3 world) {
  return WorldToLocalMatrix(transform).MultiplyPoint3x4(world);
}

Rect RectTransformUtility::PixelAdjustRect(const RectTransform* rect, const Canvas* canvas) {
  Rect r = rect->rect();
  if (!canvas) return r;
  Vector2 a = PixelAdjustPoint(r.min(), rect, canvas);
  Vector2 b = PixelAdjustPoint(r.max(), rect, canvas);
  // The corners are snapped separately, so their order is restored on each axis.
  return Rect::MinMaxRect(std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x), std::fmax(a.y, b.y));
}

}  // namespace engine

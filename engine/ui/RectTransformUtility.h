#pragma once
// Conversions between screen points and rectangle-local points, and pixel snapping.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class Transform;

class RectTransformUtility {
 public:
  // Screen pixels (origin bottom-left) to the rectangle's local space. `camera` is null for
  // overlay canvases; otherwise the point is taken through that camera onto the rectangle's
  // plane. False when the ray misses the plane.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera);
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);

  // The rectangle with its corners moved to whole screen pixels, in local units.
  static Rect PixelAdjustRect(const RectTransform* rect, const Canvas* canvas);
  static Vector2 PixelAdjustPoint(Vector2 point, const Transform* element, const Canvas* canvas);

  // World to `transform`'s local space. UI elements are flat, and a local scale of zero along z
  // (as screens set to flatten an element) makes the world matrix singular: such an axis is
  // taken as 1 for the inversion, which leaves x and y exact for elements turned about z only.
  static Vector3 WorldToLocalPoint(const Transform* transform, Vector3 world);
  // The inverse of `transform`'s world matrix, by the same rule.
  static Matrix4x4 WorldToLocalMatrix(const Transform* transform);
};

}  // namespace engine

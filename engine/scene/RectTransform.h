#pragma once
// A transform laid out by anchors, pivot and size inside its parent's rectangle.
#include <array>

#include "engine/math/Rect.h"
#include "engine/scene/Transform.h"

namespace engine {

class RectTransform : public Transform {
 public:
  std::string_view TypeName() const override { return "RectTransform"; }
  void VisitFields(FieldVisitor& visitor) override;

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v);
  Vector3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localPosition_.z}; }
  void SetAnchoredPosition3D(Vector3 v);
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);
  void SetSizeWithCurrentAnchors(int axis, float size);                   // axis 0 horizontal, 1 vertical
  void SetInsetAndSizeFromParentEdge(int edge, float inset, float size);  // edge: 0 left 1 right 2 top 3 bottom

  // The rectangle in local space, relative to the pivot.
  Rect rect() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(std::array<Vector3, 4>& corners) const;
  void GetLocalCorners(std::array<Vector3, 4>& corners) const;

  Vector3 localPosition() const override;
  void SetLocalPosition(Vector3 p) override;

  // The parent's rectangle, or an empty one at the origin for a root.
  Rect ParentRect() const;

 protected:
  void OnTransformChanged() override;
  void OnParentChanged() override;
  // Called when this rectangle's size may have changed (own values or the parent's size).
  void NotifyDimensionsChanged();

 private:
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_{};
};

}  // namespace engine

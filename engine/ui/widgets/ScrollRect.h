#pragma once
// A scroll view: content dragged inside a viewport, with inertia, elastic or clamped edges,
// wheel scrolling, scrollbars, and a normalised position (0..1 inside the bounds; values outside
// move the content past its edges, from where elastic movement brings it back; content no larger
// than the view reads 0).
#include "engine/ui/UIEvent.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

class Scrollbar;

class ScrollRect : public MonoBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  std::string_view TypeName() const override { return "ScrollRect"; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  Ptr<RectTransform> content;
  Ptr<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;
  UIEvent<Vector2> onValueChanged;

  Scrollbar* horizontalScrollbar() const { return hScrollbar_.get(); }
  void SetHorizontalScrollbar(Scrollbar* s);
  Scrollbar* verticalScrollbar() const { return vScrollbar_.get(); }
  void SetVerticalScrollbar(Scrollbar* s);

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 v) {
    SetNormalizedAxis(v.x, 0);
    SetNormalizedAxis(v.y, 1);
  }
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }
  // Inertia goes on from a velocity set here, as from one left by a drag.
  void StopMovement() { velocity_ = {}; }

  void OnInitializePotentialDrag(PointerEventData& d) override;
  void OnBeginDrag(PointerEventData& d) override;
  void OnDrag(PointerEventData& d) override;
  void OnEndDrag(PointerEventData& d) override;
  void OnScroll(PointerEventData& d) override;

  RectTransform* viewRect() const;

 protected:
  // Every move of the content goes through these two: drag, inertia, elastic return and wheel
  // through the first; the normalised setters and the scrollbars through the second, which moves
  // the content directly. A derived view overrides them to follow the content.
  virtual void SetContentAnchoredPosition(Vector2 position);
  virtual void SetNormalizedAxis(float value, int axis);

 private:
  struct Bounds2 {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    bool operator==(const Bounds2&) const = default;
  };
  void UpdateBounds() const;
  Bounds2 ContentBoundsInView() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  void UpdateScrollbars(Vector2 offset);
  void UpdatePrevData();
  static float RubberDelta(float overStretching, float viewSize);

  Ptr<Scrollbar> hScrollbar_, vScrollbar_;
  int hListener_ = 0, vListener_ = 0;
  Vector2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStartLocalCursor_, contentStartPosition_;
  mutable Bounds2 viewBounds_, contentBounds_;
  Bounds2 prevViewBounds_, prevContentBounds_;
  Vector2 prevPosition_;
  bool hasPrev_ = false;
};

}  // namespace engine

/*
 * Moves a content rectangle under a view rectangle and keeps up to two scrollbars in step with it.
 * Drags and the wheel place the content at once; LateUpdate then applies spring or inertia,
 * compares the result with what it last reported, and on a difference refreshes the bars and runs
 * the listeners. Both rectangles are cached as bounds in the view's local space, so code that
 * reads them needs an UpdateBounds first, its own or its caller's. A moved bar comes back in
 * through SetNormalizedAxis.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/widgets/Scrollbar.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect);

void ScrollRect::VisitFields(FieldVisitor& v) {
  v.Field("m_Content", content);
  v.Field("m_Viewport", viewport);
  v.Field("m_Horizontal", horizontal);
  v.Field("m_Vertical", vertical);
  v.Field("m_MovementType", movementType);
  v.Field("m_Elasticity", elasticity);
  v.Field("m_Inertia", inertia);
  v.Field("m_DecelerationRate", decelerationRate);
  v.Field("m_ScrollSensitivity", scrollSensitivity);
  v.Field("m_HorizontalScrollbar", hScrollbar_);
  v.Field("m_VerticalScrollbar", vScrollbar_);
  v.Field("m_OnValueChanged", onValueChanged);
}

// Passing each bar to its own setter attaches the listener and clears hasPrev_, so the next
// LateUpdate with content reports even if nothing has moved.
void ScrollRect::OnEnable() {
  SetHorizontalScrollbar(hScrollbar_.get());
  SetVerticalScrollbar(vScrollbar_.get());
}

void ScrollRect::OnDisable() {
  if (Scrollbar* s = hScrollbar_.get()) s->onValueChanged.RemoveListener(hListener_);
  if (Scrollbar* s = vScrollbar_.get()) s->onValueChanged.RemoveListener(vListener_);
  // Zero means no listener is attached; the setters test for it before removing one.
  hListener_ = vListener_ = 0;
  dragging_ = false;
  scrolling_ = false;
  velocity_ = {};
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
  if (Scrollbar* old = hScrollbar_.get(); old && hListener_) old->onValueChanged.RemoveListener(hListener_);
  hScrollbar_ = s;
  hasPrev_ = false;  // the next update sizes and places the new scrollbar
  // The lambda captures a bare this, so its id is kept to detach it in OnDisable or when the bar
  // is replaced.
  hListener_ = s ? s->onValueChanged.AddListener([this](float v) { SetNormalizedAxis(v, 0); }) : 0;
}
void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
  if (Scrollbar* old = vScrollbar_.get(); old && vListener_) old->onValueChanged.RemoveListener(vListener_);
  vScrollbar_ = s;
  hasPrev_ = false;  // the next update sizes and places the new scrollbar
  vListener_ = s ? s->onValueChanged.AddListener([this](float v) { SetNormalizedAxis(v, 1); }) : 0;
}

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject()->rectTransform();
}

ScrollRect::Bounds2 ScrollRect::ContentBoundsInView() const {
  RectTransform* c = content.get();
  if (!c) return {};
  std::array<Vector3, 4> corners;
  c->GetWorldCorners(corners);
  Matrix4x4 toView = viewRect()->worldToLocalMatrix();
  // Starts inside out, so that the first corner replaces both limits. Going through world space
  // makes this the axis-aligned box of the content even when it is rotated or scaled against the
  // view.
  Bounds2 b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (auto& w : corners) {
    Vector3 p = toView.MultiplyPoint3x4(w);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

// Content smaller than the view is treated as view-sized, placed by its pivot, so that it rests
// at the edge its pivot names.
void ScrollRect::UpdateBounds() const {
  Rect vr = viewRect()->rect();
  viewBounds_ = {vr.min(), vr.max()};
  contentBounds_ = ContentBoundsInView();
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 size = contentBounds_.size(), centre = contentBounds_.center(), pivot = c->pivot();
  Vector2 excess = viewBounds_.size() - size;
  if (excess.x > 0) {
    // For a view of 0..100 and content of 0..40 with pivot 0, the excess is 60 and the centre goes
    // from 20 to 50, which gives bounds of 0..100. Pivot 0.5 leaves the centre alone.
    centre.x -= excess.x * (pivot.x - 0.5f);
    size.x = viewBounds_.size().x;
  }
  if (excess.y > 0) {
    centre.y -= excess.y * (pivot.y - 0.5f);
    size.y = viewBounds_.size().y;
  }
  contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that closes the gap left at an edge once the cached content bounds are
// moved by delta. With a view of 0..100 and content of 0..300, a delta of 20 puts the left edge at
// 20 and gives -20. UpdateBounds makes the content at least view-sized, so each axis has a gap on
// one side at most.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 mn = contentBounds_.min, mx = contentBounds_.max;
  if (horizontal) {
    mn.x += delta.x;
    mx.x += delta.x;
    if (mn.x > viewBounds_.min.x)
      offset.x = viewBounds_.min.x - mn.x;
    else if (mx.x < viewBounds_.max.x)
      offset.x = viewBounds_.max.x - mx.x;
  }
  if (vertical) {
    mn.y += delta.y;
    mx.y += delta.y;
    if (mx.y < viewBounds_.max.y)
      offset.y = viewBounds_.max.y - mx.y;
    else if (mn.y > viewBounds_.min.y)
      offset.y = viewBounds_.min.y - mn.y;
  }
  return offset;
}

// Damps an overshoot so that it approaches viewSize but does not pass it, keeping its sign. An
// overshoot of 100 in a view of 100 gives about 35.5.
float ScrollRect::RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p == cur) return;
  c->SetAnchoredPosition(p);
  UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& d) {
  if (d.button == PointerButton::Left) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& d) {
  if (d.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
  UpdateBounds();
  pointerStartLocalCursor_ = {};
  RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), d.position, d.pressEventCamera(),
                                                           pointerStartLocalCursor_);
  // The pointer and content positions are both recorded here, and OnDrag works from them rather
  // than adding up steps, so damping and clamping do not build up an error during the drag.
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& d) {
  if (!dragging_ || d.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), d.position, d.pressEventCamera(), local))
    return;
  UpdateBounds();
  Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
  // The offset first puts the content exactly at the edge. Elastic movement then gives back a
  // damped part: pulled 100 past the left edge of a 100 wide view, the offset is -100 and the
  // content ends about 35.5 past it.
  Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& d) {
  if (d.button != PointerButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& d) {
  if (!isActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vector2 delta = d.scrollDelta;
  delta.y *= -1;  // wheel up moves the content down
  // With one axis enabled, the larger of the two deltas drives it, so a sideways wheel still
  // scrolls a vertical list.
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  if (d.used) return;
  Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
  // Elastic content may pass its edge here; LateUpdate springs it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  UpdateBounds();
  const float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset({0, 0});
  // A zero step skips the motion, which also protects the division by dt below, but bounds and
  // bars are still compared.
  if (dt > 0) {
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
      Vector2 position = c->anchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        float& v = axis == 0 ? velocity_.x : velocity_.y;
        float& p = axis == 0 ? position.x : position.y;
        float off = axis == 0 ? offset.x : offset.y;
        // Chosen per axis: the spring takes over while that axis is past an edge, and inertia runs
        // otherwise.
        if (movementType == MovementType::Elastic && off != 0) {
          float speed = v;
          float smooth = elasticity * (scrolling_ ? 3.0f : 1.0f);
          float target = p + off;
          p = Mathf::SmoothDamp(p, target, speed, smooth, std::numeric_limits<float>::infinity(), dt);
          // The spring keeps its speed until it has arrived: restarting it from rest each frame
          // would leave the content creeping a fraction of a unit short of the edge for ever.
          if (std::fabs(target - p) < 0.01f && std::fabs(speed) < 1) {
            p = target;
            speed = 0;
          }
          v = speed;
        } else if (inertia) {
          // The rate is the share of speed left after one second, whatever the frame rate: at
          // 0.135, a speed of 1000 falls to 135 in one step of 1 s or two of 0.5 s. Speeds under 1
          // become zero, which ends the glide.
          v *= std::pow(decelerationRate, dt);
          if (std::fabs(v) < 1) v = 0;
          p += v * dt;
        } else {
          v = 0;
        }
      }
      if (movementType == MovementType::Clamped) {
        // The content has not moved yet and the cached bounds still match its old place, so the
        // whole step is passed as the delta.
        offset = CalculateOffset(position - c->anchoredPosition());
        position += offset;
      }
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
      Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
      // Blending evens out jerky pointer movement, and the result is the speed the content glides
      // on with after release. A step of 0.02 s takes a fifth of the new speed; from 0.1 s up it
      // is taken whole.
      velocity_ = Vector2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
    }
  }
  if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
      c->anchoredPosition() != prevPosition_) {
    UpdateScrollbars(offset);
    Ptr<ScrollRect> alive(this);
    onValueChanged.Invoke(normalizedPosition());
    if (!alive) return;  // a listener closed the view
    // Recorded after the listeners, so one that scrolls through this view does not cause a second
    // report next frame.
    UpdatePrevData();
  }
  scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
  prevPosition_ = content ? content->anchoredPosition() : Vector2{};
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  hasPrev_ = true;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  if (Scrollbar* s = hScrollbar_.get()) {
    float cs = contentBounds_.size().x;
    // A view of 100 over content of 400 gives a handle of 0.25; an overshoot of 20 shrinks it to
    // 0.2.
    s->SetSize(cs > 0 ? std::clamp((viewBounds_.size().x - std::fabs(offset.x)) / cs, 0.0f, 1.0f) : 1.0f);
    // Set silently, since a notification would reach SetNormalizedAxis, which moves the content
    // and stops its glide.
    s->SetValueWithoutNotify(horizontalNormalizedPosition());
  }
  if (Scrollbar* s = vScrollbar_.get()) {
    float cs = contentBounds_.size().y;
    s->SetSize(cs > 0 ? std::clamp((viewBounds_.size().y - std::fabs(offset.y)) / cs, 0.0f, 1.0f) : 1.0f);
    s->SetValueWithoutNotify(verticalNormalizedPosition());
  }
}

float ScrollRect::horizontalNormalizedPosition() const {
  UpdateBounds();
  float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
  if (cs <= vs || Mathf::Approximately(cs, vs)) return 0;  // nothing hidden to scroll through
  // Zero lines up the left edges and one the right edges. A view of 0..100 over content of
  // -50..250 gives 50 / 200 = 0.25.
  return (viewBounds_.min.x - contentBounds_.min.x) / (cs - vs);
}

// Zero shows the bottom of the content and one its top.
float ScrollRect::verticalNormalizedPosition() const {
  UpdateBounds();
  float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
  if (cs <= vs || Mathf::Approximately(cs, vs)) return 0;  // nothing hidden to scroll through
  return (viewBounds_.min.y - contentBounds_.min.y) / (cs - vs);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
  RectTransform* c = content.get();
  if (!c) return;
  UpdateBounds();
  float hidden =
      axis == 0 ? contentBounds_.size().x - viewBounds_.size().x : contentBounds_.size().y - viewBounds_.size().y;
  // The inverse of the normalised getters: 0.25 with 200 hidden and the view starting at 0 puts
  // the content's lower edge at -50.
  float minPos = (axis == 0 ? viewBounds_.min.x : viewBounds_.min.y) - value * hidden;
  float curMin = axis == 0 ? contentBounds_.min.x : contentBounds_.min.y;
  // Move in the view's frame, then express the move in the content's parent frame.
  Vector3 shiftView{axis == 0 ? minPos - curMin : 0.0f, axis == 1 ? minPos - curMin : 0.0f, 0};
  Vector3 world = viewRect()->TransformVector(shiftView);
  Vector3 local = c->parent() ? c->parent()->InverseTransformVector(world) : world;
  // Ignores tiny shifts, which leaves both position and velocity untouched.
  if (std::fabs(local.x) + std::fabs(local.y) <= 0.01f) return;
  // Skips the horizontal and vertical switches, so a disabled axis can still be moved from here.
  // The axis then loses its speed, or inertia would carry the content off the position just set.
  c->SetAnchoredPosition(c->anchoredPosition() + Vector2{local.x, local.y});
  (axis == 0 ? velocity_.x : velocity_.y) = 0;
  UpdateBounds();
}

}  // namespace engine

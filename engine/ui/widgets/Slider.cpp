/*
 * Converts a value between two limits into anchors for the fill and the handle, and a pointer
 * position back into a value. Setters and dragging meet in Set, which clamps, stores, redraws and
 * then notifies. Pointer input gets there through UpdateDrag and SetNormalizedValue, so it obeys
 * the same limits and rounding as code does.
 */
#include "engine/ui/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider);

void Slider::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("m_FillRect", m_FillRect);
  v.Field("m_HandleRect", m_HandleRect);
  v.Field("m_Direction", m_Direction);
  v.Field("m_MinValue", m_MinValue);
  v.Field("m_MaxValue", m_MaxValue);
  v.Field("m_WholeNumbers", m_WholeNumbers);
  v.Field("m_Value", m_Value);
  v.Field("m_OnValueChanged", onValueChanged);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // std::clamp needs its low bound not above its high one, so the limits are sorted first; with a
  // minimum of 10 and a maximum of 0, an input of 12 gives 10.
  float c = std::clamp(v, std::min(m_MinValue, m_MaxValue), std::max(m_MinValue, m_MaxValue));
  return m_WholeNumbers ? std::round(c) : c;
}
// SetWholeNumbers redraws before Set stores a rounded value, so a stored 2.4 must already read as
// 2 here.
float Slider::value() const { return m_WholeNumbers ? std::round(m_Value) : m_Value; }
float Slider::normalizedValue() const {
  // Equal limits leave no range to place the value in, so the position is 0.
  return m_MinValue == m_MaxValue ? 0.0f : Mathf::InverseLerp(m_MinValue, m_MaxValue, value());
}
void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(m_MinValue, m_MaxValue, v)); }
// Set does nothing when the value still fits, but its position may have moved: on a 0 to 10 slider
// at 7, a minimum of 5 shifts it from 0.7 to 0.4.
void Slider::SetMinValue(float v) {
  m_MinValue = v;
  // Visuals first: the listeners Set runs may destroy the slider.
  UpdateVisuals();
  Set(m_Value, true);
}
void Slider::SetMaxValue(float v) {
  m_MaxValue = v;
  UpdateVisuals();
  Set(m_Value, true);
}
void Slider::SetWholeNumbers(bool v) {
  m_WholeNumbers = v;
  UpdateVisuals();
  Set(m_Value, true);
}

void Slider::SetDirection(Direction d) {
  if (m_Direction == d) return;
  m_Direction = d;
  UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* r) {
  m_FillRect = r;
  UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
  m_HandleRect = r;
  UpdateVisuals();
}

void Slider::Set(float input, bool notify) {
  float next = ClampValue(input);
  // The comparison uses the clamped input, so setting 12 on a 0 to 10 slider already at 10 neither
  // redraws nor notifies.
  if (m_Value == next) return;
  m_Value = next;
  UpdateVisuals();
  // Kept last, since a listener may destroy the slider and no member may be touched afterwards.
  if (notify) onValueChanged.Invoke(next);
}

void Slider::UpdateVisuals() {
  const float nv = normalizedValue();
  const int a = axis();
  // At position 0.3 the fill spans 0 to 0.3 along the axis, or 0.7 to 1 when reversed, and the
  // full extent across it.
  if (RectTransform* f = m_FillRect.get()) {
    Vector2 amin{0, 0}, amax{1, 1};
    if (reverse())
      (a == 0 ? amin.x : amin.y) = 1 - nv;
    else
      (a == 0 ? amax.x : amax.y) = nv;
    f->SetAnchorMin(amin);
    f->SetAnchorMax(amax);
  }
  if (RectTransform* h = m_HandleRect.get()) {
    Vector2 amin{0, 0}, amax{1, 1};
    // Both anchors share this one point along the axis, so the handle moves without stretching
    // with its parent.
    float p = reverse() ? 1 - nv : nv;
    (a == 0 ? amin.x : amin.y) = p;
    (a == 0 ? amax.x : amax.y) = p;
    h->SetAnchorMin(amin);
    h->SetAnchorMax(amax);
  }
}

void Slider::OnPointerDown(PointerEventData& d) {
  if (d.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  Selectable::OnPointerDown(d);
  UpdateDrag(d);
}

void Slider::OnDrag(PointerEventData& d) {
  if (d.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  UpdateDrag(d);
}

// The pointer is measured against the parent of the handle, or else of the fill, because the
// anchors are fractions of that parent's rect.
void Slider::UpdateDrag(PointerEventData& d) {
  RectTransform* ref = m_HandleRect ? dynamic_cast<RectTransform*>(m_HandleRect->parent())
                       : m_FillRect ? dynamic_cast<RectTransform*>(m_FillRect->parent())
                                    : nullptr;
  if (!ref) return;
  Rect r = ref->rect();
  float size = axis() == 0 ? r.width : r.height;
  if (size <= 0) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ref, d.position, d.pressEventCamera(), local)) return;
  // Subtracting the rect's origin measures from its edge. With r.x at -100, a width of 200 and
  // local.x at -50, t is 0.25, or 0.75 after reversing. Clamping holds the value at an end when
  // the pointer leaves the area.
  float t = std::clamp(((axis() == 0 ? local.x - r.x : local.y - r.y)) / size, 0.0f, 1.0f);
  SetNormalizedValue(reverse() ? 1 - t : t);
}

}  // namespace engine

/*
 * Turns a value and a handle size, both in 0..1, into anchors that place the handle along its
 * parent, and turns drags back into a value. Changes to value, size, direction or handle end in
 * UpdateVisuals, which writes the anchors across the whole parent on the other axis. The stored
 * value stays unrounded; steps are applied when it is read.
 */
#include "engine/ui/widgets/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Scrollbar);

void Scrollbar::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("m_HandleRect", m_HandleRect);
  v.Field("m_Direction", m_Direction);
  v.Field("m_Value", m_Value);
  v.Field("m_Size", m_Size);
  v.Field("m_NumberOfSteps", numberOfSteps);
  v.Field("m_OnValueChanged", onValueChanged);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  // Visited fields are written without the setters, so the handle is placed here.
  UpdateVisuals();
}

float Scrollbar::value() const {
  float v = m_Value;
  // Five steps allow 0, 0.25, 0.5, 0.75 and 1: a stored 0.3 becomes round(1.2) / 4 = 0.25. One
  // step or fewer leaves the value continuous.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
  return v;
}

void Scrollbar::Set(float input, bool notify) {
  float before = m_Value;
  m_Value = std::clamp(input, 0.0f, 1.0f);
  if (before == m_Value) return;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value());
}

void Scrollbar::SetSize(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  if (m_Size == v) return;
  m_Size = v;
  UpdateVisuals();
}
void Scrollbar::SetDirection(Direction d) {
  if (m_Direction == d) return;
  m_Direction = d;
  UpdateVisuals();
}
void Scrollbar::SetHandleRect(RectTransform* r) {
  m_HandleRect = r;
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = m_HandleRect.get();
  if (!h) return;
  Vector2 amin{0, 0}, amax{1, 1};
  // The handle travels only the part it does not fill. Value 0.2 and size 0.25 give a movement of
  // 0.15 and anchors of 0.15..0.4, or 0.6..0.85 when reversed.
  float movement = std::clamp(value(), 0.0f, 1.0f) * (1 - m_Size);
  float lo = reverse() ? 1 - movement - m_Size : movement;
  float hi = reverse() ? 1 - movement : movement + m_Size;
  (axis() == 0 ? amin.x : amin.y) = lo;
  (axis() == 0 ? amax.x : amax.y) = hi;
  h->SetAnchorMin(amin);
  h->SetAnchorMax(amax);
}

void Scrollbar::OnPointerDown(PointerEventData& d) { Selectable::OnPointerDown(d); }

void Scrollbar::OnBeginDrag(PointerEventData& d) {
  // Stays zero when the drag starts off the handle, whose centre then jumps to the pointer.
  offset_ = {};
  RectTransform* h = m_HandleRect.get();
  if (!h || !IsInteractable()) return;
  Vector2 local;
  if (RectTransformUtility::RectangleContainsScreenPoint(h, d.position, d.enterEventCamera()) &&
      RectTransformUtility::ScreenPointToLocalPointInRectangle(h, d.position, d.pressEventCamera(), local))
    offset_ = local - h->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& d) {
  if (d.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  UpdateDrag(d);
}

void Scrollbar::UpdateDrag(PointerEventData& d) {
  RectTransform* h = m_HandleRect.get();
  auto* container = h ? dynamic_cast<RectTransform*>(h->parent()) : nullptr;
  if (!container) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(container, d.position, d.pressEventCamera(), local))
    return;
  Rect cr = container->rect();
  Vector2 handleCentre = local - offset_ - cr.position();
  Vector2 handleSize = h->rect().size();
  Vector2 corner = handleCentre - handleSize * 0.5f;
  float parentSize = axis() == 0 ? cr.width : cr.height;
  float remaining = parentSize * (1 - m_Size);
  // A handle that fills its track has nowhere to go, and the division below would fail. Otherwise,
  // on a track of 200 with size 0.25, a 50 long handle centred at 100 has its corner at 75, and 75
  // / 150 gives 0.5.
  if (remaining <= 0) return;
  float v = (axis() == 0 ? corner.x : corner.y) / remaining;
  SetValue(reverse() ? 1 - v : v);
}

}  // namespace engine

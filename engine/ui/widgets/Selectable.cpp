/*
 * Turns pointer, selection and interactable flags into a colour tint on the target graphic.
 * Pointer and selection events update a flag and then call UpdateState, which asks
 * currentSelectionState for the winning state and fades to its colour. A press does not set
 * selected_ itself: it asks the event system to select this object, and OnSelect records the
 * result.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventSystem.h"

namespace engine {

void Selectable::VisitFields(FieldVisitor& v) {
  v.Field("m_Interactable", m_Interactable);
  v.Field("m_TargetGraphic", m_TargetGraphic);
  v.Field("m_Transition", transition);
  v.Field("m_Colors", colors);
}

void Selectable::Awake() {
  // A graphic that is already assigned wins; the one on the same object is only a fallback.
  if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
}
void Selectable::OnEnable() { UpdateState(); }
void Selectable::OnDisable() {
  // OnEnable repaints from these flags, so a control disabled in mid-press would otherwise come
  // back drawn as pressed.
  pointerInside_ = pointerDown_ = selected_ = false;
  if (Graphic* g = m_TargetGraphic.get(); g && transition == Transition::ColorTint)
    g->CrossFadeColor(Color::white(), 0, true, true);
}

void Selectable::SetInteractable(bool value) {
  if (m_Interactable == value) return;
  m_Interactable = value;
  if (!value) {
    // The press is dropped but pointerInside_ stays, so a control made interactable again under
    // the pointer can show as highlighted, not pressed.
    pointerDown_ = false;
    // Selection is given up only if this object holds it; another object's selection is left
    // alone.
    if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);
  }
  UpdateState();
}

bool Selectable::IsInteractable() const { return m_Interactable && CanvasGroup::GroupsAllowInteraction(transform()); }

void Selectable::SetTargetGraphic(Graphic* g) {
  m_TargetGraphic = g;
  UpdateState();
}

Image* Selectable::image() const { return dynamic_cast<Image*>(m_TargetGraphic.get()); }

// The order of the tests is the ranking. A control that is pressed, selected and hovered reports
// Pressed; after release it reports Selected, and Highlighted only once it is deselected.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::UpdateState() {
  Graphic* g = m_TargetGraphic.get();
  // Nothing is painted while the object is inactive; OnEnable calls this again and catches up.
  if (!g || transition != Transition::ColorTint || !gameObject()->activeInHierarchy()) return;
  Color c = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      c = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      c = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors.pressedColor;
      break;
    case SelectionState::Selected:
      c = colors.selectedColor;
      break;
    case SelectionState::Disabled:
      c = colors.disabledColor;
      break;
  }
  g->CrossFadeColor(c * colors.colorMultiplier, colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData& d) {
  if (d.button != PointerButton::Left) return;
  if (IsInteractable())
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(gameObject(), &d);
  // The flag is set even when the control is not interactable, yet the state stays Disabled
  // because that test comes first.
  pointerDown_ = true;
  UpdateState();
}
void Selectable::OnPointerUp(PointerEventData& d) {
  // Releasing another button must not end a press held with the left one.
  if (d.button != PointerButton::Left) return;
  pointerDown_ = false;
  UpdateState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  UpdateState();
}
void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  UpdateState();
}
void Selectable::OnSelect(PointerEventData&) {
  selected_ = true;
  UpdateState();
}
void Selectable::OnDeselect(PointerEventData&) {
  selected_ = false;
  UpdateState();
}

}  // namespace engine

/*
 * Checks for the left button, then funnels pointer clicks and direct presses through one test of
 * active and interactable state before the listeners run.
 */
#include "engine/ui/widgets/Button.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button);

void Button::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("m_OnClick", onClick);
}

void Button::OnPointerClick(PointerEventData& d) {
  if (d.button != PointerButton::Left) return;
  Press();
}

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine

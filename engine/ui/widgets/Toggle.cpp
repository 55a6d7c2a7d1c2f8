/*
 * Flips a flag by click or setter, applies the group's rule and fades the mark graphic to match.
 * Set is the shared path: it may refuse a switch-off, stores the flag, has the group switch the
 * others off, then redraws and notifies.
 */
#include "engine/ui/widgets/Toggle.h"

#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/widgets/ToggleGroup.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle);

void Toggle::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("m_IsOn", m_IsOn);
  v.Field("graphic", graphic);
  v.Field("m_Group", group);
  v.Field("onValueChanged", onValueChanged);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  PlayEffect();
}

void Toggle::OnPointerClick(PointerEventData& d) {
  if (d.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  SetIsOn(!m_IsOn);
}

void Toggle::Set(bool value, bool notify) {
  if (m_IsOn == value) return;
  // A group that allows no switch-off keeps its last toggle on.
  if (!value && group && !group->allowSwitchOff && isActiveAndEnabled()) {
    // Another member must be on before this one may go off.
    bool other = false;
    for (Toggle* t : group->transform()->root()->gameObject()->GetComponentsInChildren<Toggle>())
      if (t != this && t->group.get() == group.get() && t->isOn()) other = true;
    if (!other) return;
  }
  // Stored before the group is told: when B replaces A, A's own Set looks for another toggle that
  // is on and must find B.
  m_IsOn = value;
  Ptr<Toggle> alive(this);
  if (value && group) group->NotifyToggleOn(this);
  if (!alive) return;  // destroyed by a listener of a toggle switched off
  PlayEffect();
  if (notify) onValueChanged.Invoke(m_IsOn);
}

void Toggle::PlayEffect() {
  if (Graphic* g = graphic.get()) g->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, 0, true);
}

}  // namespace engine

#include "engine/ui/widgets/ToggleGroup.h"

#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/widgets/Toggle.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ToggleGroup);

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  // Weak: switching one off runs its listeners, which may destroy toggles (the one switched on
  // among them) or this group.
  const std::vector<Toggle*> found = transform()->root()->gameObject()->GetComponentsInChildren<Toggle>();
  const std::vector<Ptr<Toggle>> toggles(found.begin(), found.end());
  Ptr<ToggleGroup> alive(this);
  Ptr<Toggle> on(toggle);
  for (const Ptr<Toggle>& t : toggles) {
    if (!alive || !on) return;
    if (t && t.get() != toggle && t->group.get() == this && t->isOn()) t->SetIsOn(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : transform()->root()->gameObject()->GetComponentsInChildren<Toggle>())
    if (t->group.get() == this && t->isOn()) return true;
  return false;
}

}  // namespace engine

#pragma once
#include <string_view>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; unless switch-off is allowed, the last one on stays on.
class ToggleGroup : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "ToggleGroup"; }
  void VisitFields(FieldVisitor& v) override { v.Field("m_AllowSwitchOff", allowSwitchOff); }
  bool allowSwitchOff = false;
  void NotifyToggleOn(Toggle* toggle);
  bool AnyTogglesOn() const;
};

}  // namespace engine

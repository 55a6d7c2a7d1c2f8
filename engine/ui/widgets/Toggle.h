#pragma once
#include <string_view>

#include "engine/ui/UIEvent.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch; in a group, switching one on switches the others off.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  std::string_view TypeName() const override { return "Toggle"; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnPointerClick(PointerEventData& d) override;

  bool isOn() const { return m_IsOn; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  Ptr<Graphic> graphic;  // shown while on
  Ptr<ToggleGroup> group;
  UIEvent<bool> onValueChanged;

 private:
  void Set(bool value, bool notify);
  void PlayEffect();
  bool m_IsOn = true;
};

}  // namespace engine

#pragma once
#include <string_view>

#include "engine/ui/UIEvent.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

// Runs its click listeners when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  std::string_view TypeName() const override { return "Button"; }
  void VisitFields(FieldVisitor& v) override;
  void OnPointerClick(PointerEventData& d) override;
  // Clicks as a pointer would (only while active and interactable).
  void Press();

  UIEvent<> onClick;
};

}  // namespace engine

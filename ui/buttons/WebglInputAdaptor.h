#pragma once
// Keeps the pointer state of an input field for web and mini-game builds: a click on the field
// marks the on-screen keyboard as wanted, and leaving the field while it is not being edited
// clears the mark. Opening a keyboard is the host environment's business, not this component's.
#include <string>
#include <string_view>

#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/widgets/InputField.h"

class WebglInputAdaptor : public engine::MonoBehaviour,
                          public engine::IPointerClickHandler,
                          public engine::IPointerExitHandler {
 public:
  std::string_view TypeName() const override { return "WebglInputAdaptor"; }
  void VisitFields(engine::FieldVisitor& v) override;

  void SetDefaultShowString(std::string defaultString) { DefaultShowString = std::move(defaultString); }
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  bool showKeyboard() const { return isShowKeyboard; }

  engine::Ptr<engine::InputField> input;
  std::string DefaultShowString;
  int MaxLength = 50;

 private:
  void ShowKeyboard() { isShowKeyboard = true; }
  void HideKeyboard() { isShowKeyboard = false; }
  bool isShowKeyboard = false;
};

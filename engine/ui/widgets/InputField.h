/*
 * Declares a selectable whose public text setters share one private setter and differ only in
 * whether onValueChanged runs. Focus is a flag of its own, beside the selection held by the event
 * system.
 */
#pragma once
#include <string>
#include <string_view>

#include "engine/ui/UIEvent.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class Text;

// A single-line text entry: focus by click, typed text arrives through EventSystem::InjectText.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  std::string_view TypeName() const override { return "InputField"; }
  void VisitFields(FieldVisitor& v) override;
  void OnPointerClick(PointerEventData& d) override;
  void OnDeselect(PointerEventData& d) override;

  const std::string& text() const { return m_Text; }
  void SetText(std::string value) { Set(std::move(value), true); }
  void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  void AppendText(const std::string& typed);

  // Counted in code points; zero or less means no limit. AppendText applies it, the text setters
  // do not.
  int characterLimit = 0;
  Ptr<Text> textComponent;
  Ptr<Graphic> placeholder;
  UIEvent<const std::string&> onValueChanged;
  // Runs when focus ends, even if the text is unchanged.
  UIEvent<const std::string&> onEndEdit;

 private:
  void Set(std::string value, bool notify);
  void UpdateLabel();
  std::string m_Text;
  bool focused_ = false;
};

}  // namespace engine

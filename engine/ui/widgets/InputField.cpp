/*
 * Keeps a string of typed text, its label and its placeholder in step while the field has focus.
 * Typed text is appended only while focused, cut to the limit, then passed to one setter that
 * refreshes the label before it tells listeners. Losing selection ends the edit.
 */
#include "engine/ui/widgets/InputField.h"

#include <cstddef>
#include <utility>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(InputField);

void InputField::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("m_TextComponent", textComponent);
  v.Field("m_Placeholder", placeholder);
  v.Field("m_CharacterLimit", characterLimit);
  v.Field("m_Text", m_Text);
}

void InputField::OnPointerClick(PointerEventData& d) {
  if (d.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  ActivateInputField();
}

void InputField::OnDeselect(PointerEventData& d) {
  DeactivateInputField();
  Selectable::OnDeselect(d);
}

void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable()) return;
  focused_ = true;
  if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject())
    es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so one that calls this method again returns at once instead
  // of ending the edit twice.
  focused_ = false;
  onEndEdit.Invoke(m_Text);
}

void InputField::AppendText(const std::string& typed) {
  if (!focused_) return;
  std::string next = m_Text + typed;
  if (characterLimit > 0) {
    // Count code points, not bytes, so a limit never splits a character.
    std::size_t count = 0, cut = next.size();
    // With limit 3, "ab" plus "éd" is cut at the start of "d", byte 4, which leaves "abé".
    for (std::size_t i = 0; i < next.size(); ++i)
      if ((static_cast<unsigned char>(next[i]) & 0xC0) != 0x80 && count++ == static_cast<std::size_t>(characterLimit)) {
        cut = i;
        break;
      }
    next.resize(cut);
  }
  SetText(std::move(next));
}

void InputField::Set(std::string value, bool notify) {
  // Equal text stops here, with no label refresh and no event.
  if (m_Text == value) return;
  m_Text = std::move(value);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(m_Text);
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent.get()) t->SetText(m_Text);
  if (Graphic* p = placeholder.get()) p->gameObject()->SetActive(m_Text.empty());
}

}  // namespace engine

/*
 * Turns pointer and selection events into the look and value of buttons, toggles, scrollbars,
 * sliders and input fields. Event handlers set flags in Selectable, and UpdateState derives a
 * single state from them and fades the target graphic to its colour. Controls with a value change
 * it in a Set method that returns early when nothing changes, stores the value, refreshes the
 * visuals and runs its own listeners last, because a listener may destroy the control. Scrollbar
 * and Slider convert drag positions to values relative to a parent rectangle.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button);
ENGINE_REGISTER_COMPONENT(Toggle);
ENGINE_REGISTER_COMPONENT(ToggleGroup);
ENGINE_REGISTER_COMPONENT(Scrollbar);
ENGINE_REGISTER_COMPONENT(Slider);
ENGINE_REGISTER_COMPONENT(InputField);

void ColorBlock::VisitFields(FieldVisitor& v) {
  v.Field("m_NormalColor", normalColor);
  v.Field("m_HighlightedColor", highlightedColor);
  v.Field("m_PressedColor", pressedColor);
  v.Field("m_SelectedColor", selectedColor);
  v.Field("m_DisabledColor", disabledColor);
  v.Field("m_ColorMultiplier", colorMultiplier);
  v.Field("m_FadeDuration", fadeDuration);
}

void Selectable::VisitFields(FieldVisitor& v) {
  v.Field("m_Interactable", m_Interactable);
  v.Field("m_TargetGraphic", m_TargetGraphic);
  v.Field("m_Transition", transition);
  v.Field("m_Colors", colors);
}

void Selectable::Awake() {
  // An assigned graphic is kept; otherwise one on the same object is used, and it may be null.
  if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
}
void Selectable::OnEnable() { UpdateState(); }
void Selectable::OnDisable() {
  // The flags are cleared so that a control enabled again does not come back looking pressed or
  // hovered.
  pointerInside_ = pointerDown_ = selected_ = false;
  // The tint is removed at once, with a duration of 0, so the graphic does not keep a state colour
  // while the control is off.
  if (Graphic* g = m_TargetGraphic.get(); g && transition == Transition::ColorTint)
    g->CrossFadeColor(Color::white(), 0, true, true);
}

void Selectable::SetInteractable(bool value) {
  if (m_Interactable == value) return;
  m_Interactable = value;
  if (!value) {
    // Drops a press in progress, which would otherwise show as Pressed when the control is made
    // interactable again.
    pointerDown_ = false;
    if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);
  }
  UpdateState();
}

// The control's own flag is not enough: the canvas groups that apply to its transform can also
// forbid interaction.
bool Selectable::IsInteractable() const { return m_Interactable && CanvasGroup::GroupsAllowInteraction(transform()); }

void Selectable::SetTargetGraphic(Graphic* g) {
  m_TargetGraphic = g;
  UpdateState();
}

Image* Selectable::image() const { return dynamic_cast<Image*>(m_TargetGraphic.get()); }

// The order of the tests is the priority. A control that is selected and hovered reports Selected,
// and one that is also held down reports Pressed.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::UpdateState() {
  Graphic* g = m_TargetGraphic.get();
  // Without a graphic, with another transition or in an inactive hierarchy there is nothing to
  // tint; OnEnable calls this again later.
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
  // Raised even when the control is not interactable; currentSelectionState tests for Disabled
  // before it looks at this flag.
  pointerDown_ = true;
  UpdateState();
}
void Selectable::OnPointerUp(PointerEventData& d) {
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

void Button::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("m_OnClick", onClick);
}

void Button::OnPointerClick(PointerEventData& d) {
  if (d.button != PointerButton::Left) return;
  Press();
}

void Button::Press() {
  // Checked here rather than in the click handler, so direct calls to Press obey the same rule.
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Toggle::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("m_IsOn", m_IsOn);
  v.Field("graphic", graphic);
  v.Field("m_Group", group);
  v.Field("onValueChanged", onValueChanged);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // Shows or hides the check graphic to match the current value before any change happens.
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
    bool other = false;
    // Looks for another toggle of the group that is on. If this is the last one, the request is
    // dropped and the value stays true.
    for (Toggle* t : group->transform()->root()->gameObject()->GetComponentsInChildren<Toggle>())
      if (t != this && t->group.get() == group.get() && t->isOn()) other = true;
    if (!other) return;
  }
  // Must be stored before the group is told. When B is switched on while A is on, the group
  // switches A off, and A's check above has to find B already on or A would refuse.
  m_IsOn = value;
  Ptr<Toggle> alive(this);
  if (value && group) group->NotifyToggleOn(this);
  if (!alive) return;  // destroyed by a listener of a toggle switched off
  PlayEffect();
  if (notify) onValueChanged.Invoke(m_IsOn);
}

void Toggle::PlayEffect() {
  // Only the alpha changes, without a fade, so the graphic's object stays active in both states.
  if (Graphic* g = graphic.get()) g->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, 0, true);
}

// The group keeps no member list: it scans the toggles below its root and picks those that point
// to it, so a toggle under another root is not reached.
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

// ---- Scrollbar

void Scrollbar::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("m_HandleRect", m_HandleRect);
  v.Field("m_Direction", m_Direction);
  v.Field("m_Value", m_Value);
  v.Field("m_Size", m_Size);
  v.Field("m_NumberOfSteps", numberOfSteps);
  v.Field("m_OnValueChanged", onValueChanged);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

float Scrollbar::value() const {
  float v = m_Value;
  // Rounds to evenly spaced steps. With 5 steps, 0.6 becomes 2.4, rounds to 2 and gives 0.5. With
  // 0 or 1 steps the value is continuous, and this test also avoids a division by zero.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
  return v;
}

void Scrollbar::Set(float input, bool notify) {
  float before = m_Value;
  m_Value = std::clamp(input, 0.0f, 1.0f);
  // Compares the clamped but unrounded values. With 5 steps, a move from 0.6 to 0.55 still
  // notifies, and listeners get 0.5 both times.
  if (before == m_Value) return;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value());
}

void Scrollbar::SetSize(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  if (m_Size == v) return;
  m_Size = v;
  UpdateVisuals();
}
void Scrollbar::SetDirection(Direction d) {
  if (m_Direction == d) return;
  m_Direction = d;
  UpdateVisuals();
}
void Scrollbar::SetHandleRect(RectTransform* r) {
  m_HandleRect = r;
  UpdateVisuals();
}

// Places the handle through its anchors, as fractions of its parent. With size 0.2 and value 0.5,
// movement is 0.4 and the handle spans 0.4 to 0.6. Reversed at value 0.25, movement is 0.2 and it
// spans 0.6 to 0.8. The other axis is stretched over the full parent.
void Scrollbar::UpdateVisuals() {
  RectTransform* h = m_HandleRect.get();
  if (!h) return;
  Vector2 amin{0, 0}, amax{1, 1};
  float movement = std::clamp(value(), 0.0f, 1.0f) * (1 - m_Size);
  float lo = reverse() ? 1 - movement - m_Size : movement;
  float hi = reverse() ? 1 - movement : movement + m_Size;
  (axis() == 0 ? amin.x : amin.y) = lo;
  (axis() == 0 ? amax.x : amax.y) = hi;
  h->SetAnchorMin(amin);
  h->SetAnchorMax(amax);
}

void Scrollbar::OnPointerDown(PointerEventData& d) { Selectable::OnPointerDown(d); }

// Remembers where the handle was grabbed, relative to its centre, so that it does not jump when
// dragged. A drag that starts off the handle leaves the offset at zero, which centres the handle
// on the pointer.
void Scrollbar::OnBeginDrag(PointerEventData& d) {
  offset_ = {};
  RectTransform* h = m_HandleRect.get();
  if (!h || !IsInteractable()) return;
  Vector2 local;
  if (RectTransformUtility::RectangleContainsScreenPoint(h, d.position, d.enterEventCamera()) &&
      RectTransformUtility::ScreenPointToLocalPointInRectangle(h, d.position, d.pressEventCamera(), local))
    offset_ = local - h->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& d) {
  if (d.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  UpdateDrag(d);
}

void Scrollbar::UpdateDrag(PointerEventData& d) {
  RectTransform* h = m_HandleRect.get();
  auto* container = h ? dynamic_cast<RectTransform*>(h->parent()) : nullptr;
  if (!container) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(container, d.position, d.pressEventCamera(), local))
    return;
  Rect cr = container->rect();
  // Subtracting the rectangle's position measures from the container's lower-left corner instead
  // of its pivot.
  Vector2 handleCentre = local - offset_ - cr.position();
  Vector2 handleSize = h->rect().size();
  Vector2 corner = handleCentre - handleSize * 0.5f;
  float parentSize = axis() == 0 ? cr.width : cr.height;
  float remaining = parentSize * (1 - m_Size);
  // A handle as long as its track has nowhere to move, and the division below needs a positive
  // length.
  if (remaining <= 0) return;
  // In a container 200 wide with size 0.2 and a handle 40 wide, a pointer 120 from the left puts
  // the handle's corner at 100. The free track is 160, so the value is 0.625.
  float v = (axis() == 0 ? corner.x : corner.y) / remaining;
  SetValue(reverse() ? 1 - v : v);
}

// ---- Slider

void Slider::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("m_FillRect", fillRect);
  v.Field("m_HandleRect", handleRect);
  v.Field("m_Direction", direction);
  v.Field("m_MinValue", m_MinValue);
  v.Field("m_MaxValue", m_MaxValue);
  v.Field("m_WholeNumbers", m_WholeNumbers);
  v.Field("m_Value", m_Value);
  v.Field("m_OnValueChanged", onValueChanged);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // The limits may be given in either order; they are sorted because std::clamp requires low not
  // to exceed high.
  float c = std::clamp(v, std::min(m_MinValue, m_MaxValue), std::max(m_MinValue, m_MaxValue));
  return m_WholeNumbers ? std::round(c) : c;
}
float Slider::value() const { return m_WholeNumbers ? std::round(m_Value) : m_Value; }
float Slider::normalizedValue() const {
  // Equal limits leave no range to divide by, so the position is defined as 0.
  return m_MinValue == m_MaxValue ? 0.0f : Mathf::InverseLerp(m_MinValue, m_MaxValue, value());
}
void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(m_MinValue, m_MaxValue, v)); }
// The handle's relative position changes even if the value does not, and Set returns early in that
// case, so the visuals are refreshed here as well. Set then clamps the old value: in a range of 0
// to 10 with value 3, raising the minimum to 5 moves the value to 5 and notifies.
void Slider::SetMinValue(float v) {
  m_MinValue = v;
  // Visuals first: the listeners Set runs may destroy the slider.
  UpdateVisuals();
  Set(m_Value, true);
}
void Slider::SetMaxValue(float v) {
  m_MaxValue = v;
  UpdateVisuals();
  Set(m_Value, true);
}
void Slider::SetWholeNumbers(bool v) {
  m_WholeNumbers = v;
  UpdateVisuals();
  Set(m_Value, true);
}

void Slider::Set(float input, bool notify) {
  float next = ClampValue(input);
  if (m_Value == next) return;
  m_Value = next;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(next);
}

// Both parts are placed through anchors. At a normalized value of 0.25 the fill spans 0 to 0.25,
// or 0.75 to 1 when reversed. The handle's two anchors meet at one point on the axis, so its
// length there comes from its own size and not from the parent.
void Slider::UpdateVisuals() {
  const float nv = normalizedValue();
  const int a = axis();
  if (RectTransform* f = fillRect.get()) {
    Vector2 amin{0, 0}, amax{1, 1};
    if (reverse())
      (a == 0 ? amin.x : amin.y) = 1 - nv;
    else
      (a == 0 ? amax.x : amax.y) = nv;
    f->SetAnchorMin(amin);
    f->SetAnchorMax(amax);
  }
  if (RectTransform* h = handleRect.get()) {
    Vector2 amin{0, 0}, amax{1, 1};
    float p = reverse() ? 1 - nv : nv;
    (a == 0 ? amin.x : amin.y) = p;
    (a == 0 ? amax.x : amax.y) = p;
    h->SetAnchorMin(amin);
    h->SetAnchorMax(amax);
  }
}

void Slider::OnPointerDown(PointerEventData& d) {
  if (d.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  Selectable::OnPointerDown(d);
  // A press moves the value to the pointer at once, without waiting for a drag.
  UpdateDrag(d);
}

void Slider::OnDrag(PointerEventData& d) {
  if (d.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  UpdateDrag(d);
}

void Slider::UpdateDrag(PointerEventData& d) {
  // The handle's parent is the track if there is a handle; the fill's parent serves for sliders
  // without one.
  RectTransform* ref = handleRect ? dynamic_cast<RectTransform*>(handleRect->parent())
                       : fillRect ? dynamic_cast<RectTransform*>(fillRect->parent())
                                  : nullptr;
  if (!ref) return;
  Rect r = ref->rect();
  float size = axis() == 0 ? r.width : r.height;
  if (size <= 0) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ref, d.position, d.pressEventCamera(), local)) return;
  // Measured from the track's lower-left edge. With a track 200 wide whose x starts at -100, a
  // local x of -50 gives 0.25, which is 2.5 in a range of 0 to 10. Pointers beyond the ends are
  // held at 0 or 1.
  float t = std::clamp(((axis() == 0 ? local.x - r.x : local.y - r.y)) / size, 0.0f, 1.0f);
  SetNormalizedValue(reverse() ? 1 - t : t);
}

// ---- InputField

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
  // Editing ends first, so onEndEdit listeners run while the selected flag is still set.
  DeactivateInputField();
  Selectable::OnDeselect(d);
}

void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable()) return;
  focused_ = true;
  // A pointer press may already have selected this object through Selectable::OnPointerDown; it is
  // then not selected again.
  if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject())
    es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so a listener that calls this again returns at once and
  // onEndEdit is not raised twice.
  focused_ = false;
  onEndEdit.Invoke(m_Text);
}

void InputField::AppendText(const std::string& typed) {
  // Typed text counts only while the field has focus.
  if (!focused_) return;
  std::string next = m_Text + typed;
  // A limit of zero or less means no limit.
  if (characterLimit > 0) {
    // Count code points, not bytes, so a limit never splits a character.
    std::size_t count = 0, cut = next.size();
    // In UTF-8 a byte with top bits 10 continues a character, so the others mark starts. With a
    // limit of 2 and the text "aéb", characters start at bytes 0, 1 and 3; the third start finds
    // count at 2, so the text is cut to 3 bytes.
    for (std::size_t i = 0; i < next.size(); ++i)
      if ((static_cast<unsigned char>(next[i]) & 0xC0) != 0x80 && count++ == static_cast<std::size_t>(characterLimit)) {
        cut = i;
        break;
      }
    // Old and new text are cut together, so text that was already over the limit is shortened too.
    next.resize(cut);
  }
  SetText(std::move(next));
}

// Applies no character limit itself; AppendText does that beforehand for typed text.
void InputField::Set(std::string value, bool notify) {
  if (m_Text == value) return;
  m_Text = std::move(value);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(m_Text);
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent.get()) t->SetText(m_Text);
  // The placeholder's whole object is switched, so it shows only while the text is empty.
  if (Graphic* p = placeholder.get()) p->gameObject()->SetActive(m_Text.empty());
}

}  // namespace engine

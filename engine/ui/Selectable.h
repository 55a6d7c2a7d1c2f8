/*
 * Declares a base that turns pointer and selection events into one visual state, and the controls
 * derived from it. Input arrives through the handler interfaces. Selectable holds the
 * interactable, pointer and selected flags, and the controls add their own value or click event on
 * top. Toggle, Scrollbar, Slider and InputField each send their public setters through one private
 * Set, whose second argument says whether the change is to be announced. Scrollbar and Slider also
 * redo their visuals when their rectangle changes size, because handle and fill placement depends
 * on it.
 */
#pragma once
// Interactive controls: the selectable base (interactable flag, target graphic, colour tint by
// state) and the button, toggle, scrollbar, slider and input field built on it.
#include <string>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Declared only, because this header uses both types just through pointers and Ptr. Code that
// calls their members needs their own headers.
class Text;
class Image;

// Default tints by state. The disabled colour has the pressed colour's grey, but at about half the
// alpha, so the two differ only in transparency.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
  void VisitFields(FieldVisitor& v);
};

class Selectable : public MonoBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1 };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // A canvas group above can change the result of IsInteractable while m_Interactable stays the
  // same, so the state has to be worked out again here.
  void OnCanvasGroupChanged() { UpdateState(); }

  bool interactable() const { return m_Interactable; }
  void SetInteractable(bool value);
  // Interactable itself and not blocked by a canvas group above.
  bool IsInteractable() const;
  bool IsActive() const { return isActiveAndEnabled(); }
  Graphic* targetGraphic() const { return m_TargetGraphic.get(); }
  void SetTargetGraphic(Graphic* g);
  Image* image() const;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SelectionState currentSelectionState() const;

  void OnPointerDown(PointerEventData& d) override;
  void OnPointerUp(PointerEventData& d) override;
  void OnPointerEnter(PointerEventData& d) override;
  void OnPointerExit(PointerEventData& d) override;
  void OnSelect(PointerEventData& d) override;
  void OnDeselect(PointerEventData& d) override;

 protected:
  void UpdateState();
  bool m_Interactable = true;
  Ptr<Graphic> m_TargetGraphic;
  // Kept as separate flags because several can hold at once, for instance a selected control with
  // the pointer inside and pressed, whereas SelectionState can name only one of them.
  bool pointerInside_ = false, pointerDown_ = false, selected_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  std::string_view TypeName() const override { return "Button"; }
  void VisitFields(FieldVisitor& v) override;
  void OnPointerClick(PointerEventData& d) override;
  // Clicks as a pointer would (only while active and interactable).
  void Press();

  UIEvent<> onClick;
};

// Declared ahead because Toggle holds a Ptr to it and ToggleGroup's functions take a Toggle in
// turn.
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  std::string_view TypeName() const override { return "Toggle"; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnPointerClick(PointerEventData& d) override;

  bool isOn() const { return m_IsOn; }
  // Both setters share Set, so a rule added there covers loud and quiet changes alike.
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  Ptr<Graphic> graphic;  // shown while on
  Ptr<ToggleGroup> group;
  UIEvent<bool> onValueChanged;

 private:
  void Set(bool value, bool notify);
  void PlayEffect();
  // A new toggle starts on unless its fields are loaded or set otherwise.
  bool m_IsOn = true;
};

// Holds no list of its members: the link runs from Toggle::group to this object, and
// NotifyToggleOn is told which toggle it concerns.
class ToggleGroup : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "ToggleGroup"; }
  void VisitFields(FieldVisitor& v) override { v.Field("m_AllowSwitchOff", allowSwitchOff); }
  bool allowSwitchOff = false;
  void NotifyToggleOn(Toggle* toggle);
  bool AnyTogglesOn() const;
};

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  using Direction = SliderDirection;
  std::string_view TypeName() const override { return "Scrollbar"; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  // The handle's place depends on the size of the surrounding rectangle, so a resize needs a
  // visual update even though the value has not changed.
  void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return m_Size; }
  void SetSize(float v);
  int numberOfSteps = 0;
  Direction direction() const { return m_Direction; }
  void SetDirection(Direction d);
  RectTransform* handleRect() const { return m_HandleRect.get(); }
  void SetHandleRect(RectTransform* r);
  UIEvent<float> onValueChanged;

  // Turns the distance threshold off for this drag, so that small movements of the handle can
  // count too.
  void OnInitializePotentialDrag(PointerEventData& d) override { d.useDragThreshold = false; }
  void OnBeginDrag(PointerEventData& d) override;
  void OnDrag(PointerEventData& d) override;
  void OnPointerDown(PointerEventData& d) override;

 private:
  // Index of the coordinate the bar runs along: 0 for x, 1 for y. TopToBottom, for example, gives
  // axis 1 with reverse() true, and LeftToRight gives axis 0 with reverse() false.
  int axis() const { return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1; }
  bool reverse() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(PointerEventData& d);
  Ptr<RectTransform> m_HandleRect;
  Direction m_Direction = Direction::LeftToRight;
  float m_Value = 0, m_Size = 0.2f;
  Vector2 offset_;
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  using Direction = SliderDirection;
  std::string_view TypeName() const override { return "Slider"; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

  float minValue() const { return m_MinValue; }
  void SetMinValue(float v);
  float maxValue() const { return m_MaxValue; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return m_WholeNumbers; }
  void SetWholeNumbers(bool v);
  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  // A plain field, unlike Scrollbar's direction: assigning it runs no code, so call UpdateVisuals
  // afterwards to show the change at once.
  Direction direction = Direction::LeftToRight;
  Ptr<RectTransform> fillRect, handleRect;
  UIEvent<float> onValueChanged;

  void OnPointerDown(PointerEventData& d) override;
  void OnDrag(PointerEventData& d) override;
  void OnInitializePotentialDrag(PointerEventData& d) override { d.useDragThreshold = false; }
  void UpdateVisuals();

 private:
  int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
  bool reverse() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  // The result depends on the range and on m_WholeNumbers, which is why those three have setters
  // instead of being public fields.
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void UpdateDrag(PointerEventData& d);
  float m_MinValue = 0, m_MaxValue = 1, m_Value = 0;
  bool m_WholeNumbers = false;
};

// A single-line text entry: focus by click, typed text arrives through EventSystem::InjectText.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  std::string_view TypeName() const override { return "InputField"; }
  void VisitFields(FieldVisitor& v) override;
  void OnPointerClick(PointerEventData& d) override;
  void OnDeselect(PointerEventData& d) override;

  const std::string& text() const { return m_Text; }
  // Takes the string by value and moves it on, so a caller passing a temporary pays for no extra
  // copy.
  void SetText(std::string value) { Set(std::move(value), true); }
  void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  void AppendText(const std::string& typed);

  int characterLimit = 0;
  Ptr<Text> textComponent;
  Ptr<Graphic> placeholder;
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

 private:
  void Set(std::string value, bool notify);
  void UpdateLabel();
  std::string m_Text;
  // Separate from the inherited selected_ flag: being selected and accepting typed text are two
  // states, and OnDeselect is overridden here so that the field can react when selection goes.
  bool focused_ = false;
};

}  // namespace engine

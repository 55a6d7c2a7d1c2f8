/*
 * Keeps a value in its own units and derives a 0 to 1 position from it for display. The fill and
 * the handle are each optional, but dragging needs one of them under a RectTransform parent to
 * measure against. Pressing sets the value at once, and dragging continues from there.
 */
#pragma once
#include <string_view>

#include "engine/scene/RectTransform.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/SliderDirection.h"

namespace engine {

// A value between a minimum and a maximum, shown by a fill and a handle and set by dragging.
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
  // Clamps, rounds and redraws as SetValue does, but leaves the listeners out.
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The position between the limits: a value of 5 between -10 and 10 gives 0.75.
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  Direction direction() const { return m_Direction; }
  void SetDirection(Direction d);
  RectTransform* fillRect() const { return m_FillRect.get(); }
  void SetFillRect(RectTransform* r);
  RectTransform* handleRect() const { return m_HandleRect.get(); }
  void SetHandleRect(RectTransform* r);
  UIEvent<float> onValueChanged;

  void OnPointerDown(PointerEventData& d) override;
  void OnDrag(PointerEventData& d) override;
  void OnInitializePotentialDrag(PointerEventData& d) override { d.useDragThreshold = false; }

 private:
  int axis() const { return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1; }
  // Reversed directions place the value at 1 minus its normalized position.
  bool reverse() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(PointerEventData& d);
  Ptr<RectTransform> m_FillRect, m_HandleRect;
  Direction m_Direction = Direction::LeftToRight;
  // The limits may be in either order, as ClampValue sorts them; changing one re-clamps m_Value
  // through Set.
  float m_MinValue = 0, m_MaxValue = 1, m_Value = 0;
  bool m_WholeNumbers = false;
};

}  // namespace engine

/*
 * Declares a draggable Selectable whose state is a value, a handle size and a direction. Both
 * value setters pass through the private Set and differ only in the notify flag. Pointer events
 * arrive through the handler overrides, and a change of the rect's dimensions calls UpdateVisuals
 * directly. The direction is read as an axis plus a reverse flag.
 */
#pragma once
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/SliderDirection.h"

namespace engine {

// A handle of a given size sliding along its area; the value is its position from 0 to 1.
class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  using Direction = SliderDirection;
  std::string_view TypeName() const override { return "Scrollbar"; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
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

  // Clearing the threshold for this press lets a small movement of the handle count as a drag.
  void OnInitializePotentialDrag(PointerEventData& d) override { d.useDragThreshold = false; }
  void OnBeginDrag(PointerEventData& d) override;
  void OnDrag(PointerEventData& d) override;
  void OnPointerDown(PointerEventData& d) override;

 private:
  // Index 0 stands for x and 1 for y; TopToBottom, for example, gives axis 1 with reverse() true.
  int axis() const { return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1; }
  bool reverse() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(PointerEventData& d);
  Ptr<RectTransform> m_HandleRect;
  Direction m_Direction = Direction::LeftToRight;
  // Until set, the size is a fifth of the 0 to 1 range.
  float m_Value = 0, m_Size = 0.2f;
  Vector2 offset_;
};

}  // namespace engine

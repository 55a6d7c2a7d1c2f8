#pragma once
// A gesture button on the event-trigger component: single and double click, long press with
// repeating interval events and an end event, drag source and drop target between trigger
// buttons. Press times come from the player's monotonic millisecond clock.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/PointerEventData.h"

class TriggerButton : public engine::EventTrigger {
 public:
  class DoubleClickedEvent : public engine::UIEvent<> {};
  class OnceClickedEvent : public engine::UIEvent<> {};
  class OnLongPressEvent : public engine::UIEvent<> {};
  class OnLongPressEndEvent : public engine::UIEvent<> {};
  class LongPressIntervalEvent : public engine::UIEvent<> {};

  using PointerCallback = std::function<void(engine::PointerEventData&)>;
  using DropCallback = std::function<void(engine::GameObject*, int)>;

  std::string_view TypeName() const override { return "TriggerButton"; }
  void VisitFields(engine::FieldVisitor& v) override;
  void Update() override;
  void OnDisable() override;

  // The image of this object, looked up while none has been found.
  engine::Image* BtnImage();
  bool Enabled() const { return mEnabled; }
  // The button's own switch, not the component's (that stays Behaviour::SetEnabled, which this
  // hides): a disabled button with an image stops being a raycast target; clicks are suppressed
  // either way.
  void SetEnabled(bool value);

  DoubleClickedEvent& OnDoubleClick() { return mOnDoubleClick; }
  void SetOnDoubleClick(DoubleClickedEvent e) { mOnDoubleClick = std::move(e); }
  OnceClickedEvent& OnOnceClick() { return mOnOnceClick; }
  void SetOnOnceClick(OnceClickedEvent e) { mOnOnceClick = std::move(e); }
  OnLongPressEvent& OnLongPress() { return mOnLongPress; }
  void SetOnLongPress(OnLongPressEvent e) { mOnLongPress = std::move(e); }
  OnLongPressEndEvent& OnLongPressEnd() { return mOnLongPressEnd; }
  void SetOnLongPressEnd(OnLongPressEndEvent e) { mOnLongPressEnd = std::move(e); }
  LongPressIntervalEvent& OnLongPressInterval() { return mOnLongPressInterval; }

  const std::function<void()>& OnBeginDragDel() const { return mOnBeginDragDel; }
  // Makes the button a drag source exactly when the callback is set.
  void SetOnBeginDragDel(std::function<void()> callback);
  const DropCallback& OnDropDel() const { return mOnDropDel; }
  // Makes the button a drop target exactly when the callback is set.
  void SetOnDropDel(DropCallback callback);

  // The interval period in seconds (clamped at 0); a threshold of 0 or more also replaces the
  // long-press threshold in milliseconds.
  void ChangeLongPressInterValSec(float second, float durationThreshold = -1);
  float longPressIntervalSec() const { return mLongPressIntervalSec; }
  float durationThreshold() const { return mDurationThreshold; }

  void OnPointerEnter(engine::PointerEventData& d) override;
  void OnPointerExit(engine::PointerEventData& d) override;
  void OnDrag(engine::PointerEventData& d) override;
  void OnDrop(engine::PointerEventData& d) override;
  void OnPointerDown(engine::PointerEventData& d) override;
  void OnPointerUp(engine::PointerEventData& d) override;
  void OnPointerClick(engine::PointerEventData& d) override;
  void OnBeginDrag(engine::PointerEventData& d) override;
  void OnEndDrag(engine::PointerEventData& d) override;

  bool IsCanLongPass = true;
  bool ForbiddenLongPress = false;
  PointerCallback OnEndDragDel;
  PointerCallback OnDragDel;
  PointerCallback OnBeginDragParamDel;
  PointerCallback OnEndDragParamDel;
  std::function<void()> OnDragDel_Pure;
  DropCallback OnDragAttach;
  int OnDropItemIndex = 0;
  bool CanDrag = false;
  bool CanDrop = false;
  PointerCallback OnPointerClickDel;

 private:
  static constexpr std::int64_t kDoubleClickMs = 400;
  // Whether the object being dragged is a trigger button that is a drag source.
  static bool IsDraggedSource(const engine::PointerEventData& d);
  static std::int64_t Now();

  engine::Ptr<engine::Image> mImage;
  bool mEnabled = true;
  DoubleClickedEvent mOnDoubleClick;
  OnceClickedEvent mOnOnceClick;
  OnLongPressEvent mOnLongPress;
  OnLongPressEndEvent mOnLongPressEnd;
  LongPressIntervalEvent mOnLongPressInterval;
  float mLongPressIntervalSec = 0.3f;
  // Monotonic milliseconds; empty means unset.
  std::optional<std::int64_t> mFirstTime;
  std::optional<std::int64_t> mSecondTime;
  bool mIsPointerDown = false;
  bool mLongPressTriggered = false;
  float mDurationThreshold = 800;
  std::int64_t mTimePressStarted = 0;
  float mLongPressDt = 0;
  std::function<void()> mOnBeginDragDel;
  bool mIsOnDrag = false;
  DropCallback mOnDropDel;
};

/*
 * Derives gestures from raw pointer events: a press stamps the times, Update turns a held press
 * into a long press, and the release decides between long-press end, double click and single
 * click. The drag handlers share this state, so a release during a drag sends no single click. A
 * callback may destroy the button, so code that goes on after one tests a weak pointer before
 * touching members again.
 */
#include "ui/buttons/TriggerButton.h"

#include <algorithm>

#include "engine/loop/MonotonicClock.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

static const bool kTriggerButtonRegistered =
    engine::ComponentRegistry::Register<TriggerButton>("TriggerButton", {"EventTrigger"});

void TriggerButton::VisitFields(engine::FieldVisitor& v) {
  EventTrigger::VisitFields(v);
  v.Field("mOnDoubleClick", mOnDoubleClick);
  v.Field("mOnOnceClick", mOnOnceClick);
  v.Field("mOnLongPress", mOnLongPress);
  v.Field("IsCanLongPass", IsCanLongPass);
  v.Field("mOnLongPressEnd", mOnLongPressEnd);
  v.Field("ForbiddenLongPress", ForbiddenLongPress);
  v.Field("OnDropItemIndex", OnDropItemIndex);
  v.Field("CanDrag", CanDrag);
  v.Field("CanDrop", CanDrop);
}

std::int64_t TriggerButton::Now() { return engine::MonotonicClock::Now(); }

engine::Image* TriggerButton::BtnImage() {
  if (!mImage) mImage = gameObject()->GetComponent<engine::Image>();
  return mImage.get();
}

void TriggerButton::SetEnabled(bool value) {
  if (engine::Image* image = BtnImage()) image->SetRaycastTarget(value);
  mEnabled = value;
}

void TriggerButton::SetOnBeginDragDel(std::function<void()> callback) {
  mOnBeginDragDel = std::move(callback);
  CanDrag = static_cast<bool>(mOnBeginDragDel);
}

void TriggerButton::SetOnDropDel(DropCallback callback) {
  mOnDropDel = std::move(callback);
  CanDrop = static_cast<bool>(mOnDropDel);
}

void TriggerButton::ChangeLongPressInterValSec(float second, float durationThreshold) {
  mLongPressIntervalSec = std::max(0.0f, second);
  if (durationThreshold >= 0) mDurationThreshold = durationThreshold;
}

void TriggerButton::OnDisable() {
  // A press the button can no longer see the end of: nothing of it may fire after re-enable.
  mIsPointerDown = false;
  mLongPressTriggered = false;
  mIsOnDrag = false;
  mFirstTime.reset();
  mSecondTime.reset();
}

void TriggerButton::OnPointerDown(engine::PointerEventData& d) {
  engine::Ptr<TriggerButton> alive(this);
  EventTrigger::OnPointerDown(d);
  if (!alive) return;
  const std::int64_t now = Now();
  // With the 400 ms window, presses at 1000 and 1300 keep 1000 as the first and store 1300 as the
  // second, so the release can be a double click; presses at 1000 and 1500 start a new pair from
  // 1500.
  if (!mFirstTime)
    mFirstTime = now;
  else if (now - *mFirstTime < kDoubleClickMs)
    mSecondTime = now;
  else
    mFirstTime = now;
  // The long press is measured from this press, not from mFirstTime, which may still belong to the
  // previous one.
  mTimePressStarted = now;
  mIsPointerDown = true;
  mLongPressTriggered = false;
}

void TriggerButton::Update() {
  if (!mIsPointerDown && !mLongPressTriggered) return;  // idle: the common case, kept cheap
  engine::Ptr<TriggerButton> alive(this);
  if (mIsPointerDown && !mLongPressTriggered) {
    // With long presses switched off the elapsed time counts as 0, which stays below a positive
    // threshold.
    const std::int64_t elapsed = IsCanLongPass ? Now() - mTimePressStarted : 0;
    if (static_cast<float>(elapsed) >= mDurationThreshold) {
      // Clearing the down flag limits mOnLongPress to once per press. A drag under way suppresses
      // that event, yet the press still counts as long and the interval events begin.
      mIsPointerDown = false;
      mLongPressTriggered = true;
      if (!mIsOnDrag) mOnLongPress.Invoke();
      if (!alive) return;
    }
  }
  if (!mLongPressTriggered) return;
  // A zero period sends one interval event per frame and leaves the accumulator alone.
  if (mLongPressIntervalSec == 0) {
    mOnLongPressInterval.Invoke();
    return;
  }
  mLongPressDt += engine::Time::deltaTime();
  if (mLongPressDt >= mLongPressIntervalSec) {
    // Subtracting keeps the overshoot: with a period of 0.3, an accumulated 0.35 fires once and
    // carries 0.05 over. At most one event fires per frame, so a long frame is caught up over the
    // following ones.
    mLongPressDt -= mLongPressIntervalSec;
    mOnLongPressInterval.Invoke();
  }
}

void TriggerButton::OnPointerUp(engine::PointerEventData& d) {
  engine::Ptr<TriggerButton> alive(this);
  mIsPointerDown = false;
  EventTrigger::OnPointerUp(d);
  if (!alive) return;
  // Kept in a local because the handlers called below may change the flag, and this release must
  // still count as the end of a long press.
  const bool longPressed = mLongPressTriggered;
  if (longPressed) {
    mOnLongPressEnd.Invoke();
    if (!alive) return;
  }
  if (mFirstTime && mSecondTime) {
    const std::int64_t between = *mSecondTime - *mFirstTime;
    // A complete pair is used up whatever comes of it, so a third quick press starts a new pair
    // instead of making another double click.
    mFirstTime.reset();
    mSecondTime.reset();
    if (between < kDoubleClickMs && !longPressed) {
      if (mEnabled) mOnDoubleClick.Invoke();
      if (alive) mLongPressTriggered = false;
      return;
    }
  }
  // Nothing here waits for a possible second press, so the first release of a double click has
  // normally sent a single click already.
  if (!longPressed && !mIsOnDrag && mEnabled) {
    mOnOnceClick.Invoke();
    if (!alive) return;
  }
  // Update sends interval events while this flag is set, so clearing it ends them.
  mLongPressTriggered = false;
}

void TriggerButton::OnBeginDrag(engine::PointerEventData& d) {
  engine::Ptr<TriggerButton> alive(this);
  // Set even when the button is no drag source, so that moving the pointer away still cancels the
  // single click and the long-press event.
  mIsOnDrag = true;
  if (!CanDrag || mLongPressTriggered) return;
  if (mOnBeginDragDel) mOnBeginDragDel();
  if (alive && OnBeginDragParamDel) OnBeginDragParamDel(d);
}

void TriggerButton::OnDrag(engine::PointerEventData& d) {
  // Once a press has turned long, drag updates stop, unless ForbiddenLongPress is set, which lets
  // them through.
  if (!CanDrag || (mLongPressTriggered && !ForbiddenLongPress)) return;
  engine::Ptr<TriggerButton> alive(this);
  EventTrigger::OnDrag(d);
  if (alive && OnDragDel) OnDragDel(d);
  if (alive && OnDragDel_Pure) OnDragDel_Pure();
}

void TriggerButton::OnEndDrag(engine::PointerEventData& d) {
  engine::Ptr<TriggerButton> alive(this);
  // Dropping the times keeps a press before the drag from pairing with one after it. The reset
  // precedes the CanDrag test because OnBeginDrag sets the drag flag for other buttons too.
  mFirstTime.reset();
  mSecondTime.reset();
  mIsOnDrag = false;
  if (!CanDrag) return;
  if (OnEndDragDel) OnEndDragDel(d);
  if (alive && OnEndDragParamDel) OnEndDragParamDel(d);
}

void TriggerButton::OnPointerClick(engine::PointerEventData& d) {
  // A drag source forwards no pointer clicks; its single and double clicks come from OnPointerUp
  // and are unaffected.
  if (CanDrag) return;
  engine::Ptr<TriggerButton> alive(this);
  EventTrigger::OnPointerClick(d);
  if (alive && OnPointerClickDel) OnPointerClickDel(d);
}

bool TriggerButton::IsDraggedSource(const engine::PointerEventData& d) {
  engine::GameObject* dragged = d.pointerDrag.get();
  if (!dragged || !d.dragging) return false;
  const auto* source = dragged->GetComponent<TriggerButton>();
  return source && source->CanDrag;
}

void TriggerButton::OnDrop(engine::PointerEventData& d) {
  if (!CanDrop) return;
  engine::Ptr<TriggerButton> alive(this);
  EventTrigger::OnDrop(d);
  if (alive && mOnDropDel && IsDraggedSource(d)) mOnDropDel(gameObject(), OnDropItemIndex);
}

void TriggerButton::OnPointerEnter(engine::PointerEventData& d) {
  if (!CanDrop) return;
  engine::Ptr<TriggerButton> alive(this);
  EventTrigger::OnPointerEnter(d);
  // Entry passes this object and exit passes null, which lets one callback tell the two apart.
  if (alive && OnDragAttach && IsDraggedSource(d) && d.pointerDrag.get() != gameObject())
    OnDragAttach(gameObject(), OnDropItemIndex);
}

void TriggerButton::OnPointerExit(engine::PointerEventData& d) {
  if (!CanDrop) return;
  engine::Ptr<TriggerButton> alive(this);
  EventTrigger::OnPointerExit(d);
  // The drag source itself is not excluded here, unlike on entry.
  if (alive && OnDragAttach && IsDraggedSource(d)) OnDragAttach(nullptr, OnDropItemIndex);
}

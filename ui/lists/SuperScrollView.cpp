#include "ui/lists/SuperScrollView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(SuperScrollView);

void SuperScrollView::VisitFields(FieldVisitor& v) {
  ScrollRect::VisitFields(v);
  v.Field("pageSize", pageSize);
  v.Field("defaultItemSize", defaultItemSize);
  v.Field("itemTemplate", itemTemplate);
  v.Field("layoutType", layoutType);
  v.Field("poolSize", poolSize);
}

void SuperScrollView::Awake() {
  ScrollRect::Awake();
  onValueChanged.AddListener([this](Vector2 position) {
    if (OnValueChanged) OnValueChanged(position);
  });
}

void SuperScrollView::OnEnable() {
  ScrollRect::OnEnable();
  if (OnEnableEvent) OnEnableEvent();
}

void SuperScrollView::OnDisable() {
  if (OnDisableEvent) OnDisableEvent();
  ScrollRect::OnDisable();
}

void SuperScrollView::OnDestroy() {
  if (OnDestroyEvent) OnDestroyEvent();
}

// After the list moved its window and the content with it, the drag's start does not match the
// content any more: the drag starts again from here and leaves the content where it is.
void SuperScrollView::OnDrag(PointerEventData& d) {
  if (reloadFlag) {
    reloadFlag = false;
    OnEndDrag(d);
    OnBeginDrag(d);
    return;
  }
  ScrollRect::OnDrag(d);
}

void SuperScrollView::SetContentAnchoredPosition(Vector2 position) {
  ScrollRect::SetContentAnchoredPosition(position);
  if (OnSetContentAnchoredPosition) OnSetContentAnchoredPosition(position);
}

void SuperScrollView::SetNormalizedAxis(float value, int axis) {
  ScrollRect::SetNormalizedAxis(value, axis);
  if (OnSetNormalizedPosition) OnSetNormalizedPosition(value, axis);
}

void SuperScrollView::DoSetNormalizedPosition(float value, int axis, bool onlyChangePos) {
  if (onlyChangePos)
    ScrollRect::SetNormalizedAxis(value, axis);
  else
    SetNormalizedAxis(value, axis);
}

#pragma once
// One item view of a recycling list: a plain object around a bound view and its rectangle.
#include "core/view/UIViewBase.h"
#include "engine/base/Ptr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

class SuperScrollItem {
 public:
  virtual ~SuperScrollItem() = default;
  virtual void Init(UIViewBase* view) {
    View = view;
    RectTrans = view ? view->gameObject()->rectTransform() : nullptr;
  }

  engine::Ptr<UIViewBase> View;
  engine::Ptr<engine::RectTransform> RectTrans;
  // The data index this item was last bound to (-1 before the first binding): an asynchronous
  // binder that finishes after the item moved on compares it with the index it started for.
  int dataIndex = -1;
};

#pragma once
// The scroll view of a recycling list: it carries the list's editor settings and turns the scroll
// view's callbacks into plain event fields that the list's controller subscribes to.
#include <functional>
#include <string_view>

#include "engine/base/Ptr.h"
#include "engine/math/Vector.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

class SuperScrollView : public engine::ScrollRect {
 public:
  enum class ItemLayoutType : int {
    Vertical = 1,
    Horizontal = 2,
    VerticalThenHorizontal = 4,
    HorizontalThenVertical = 5,
  };
  // The bit of `layoutType` that means vertical scrolling.
  static constexpr int flagScrollDirection = 1;

  std::string_view TypeName() const override { return "SuperScrollView"; }
  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnDrag(engine::PointerEventData& d) override;

  void DoSetContentAnchoredPosition(engine::Vector2 position) { SetContentAnchoredPosition(position); }
  // With `onlyChangePos` the content moves and no event fires.
  void DoSetNormalizedPosition(float value, int axis, bool onlyChangePos);
  engine::RectTransform* ViewRect() const { return viewRect(); }
  bool ScrollsVertically() const { return (static_cast<int>(layoutType) & flagScrollDirection) != 0; }

  int pageSize = 50;
  engine::Vector2 defaultItemSize;
  engine::Ptr<engine::RectTransform> itemTemplate;
  ItemLayoutType layoutType = ItemLayoutType::Vertical;
  int poolSize = 0;
  bool reloadFlag = false;

  std::function<void()> OnEnableEvent;
  std::function<void()> OnDisableEvent;
  std::function<void()> OnDestroyEvent;
  std::function<void(engine::Vector2)> OnSetContentAnchoredPosition;
  std::function<void(float, int)> OnSetNormalizedPosition;
  std::function<void(engine::Vector2)> OnValueChanged;

 protected:
  void SetContentAnchoredPosition(engine::Vector2 position) override;
  void SetNormalizedAxis(float value, int axis) override;
};

#pragma once
// The paged recycling list: a window of at most `pageSize` consecutive items of a longer list.
// Near either end of the window it moves by half a page and moves the content back by the same
// amount, so the item under the eye stays put. Every delegate sees real data indices.
#include <algorithm>
#include <string>

#include "engine/base/Debug.h"
#include "ui/lists/SuperScrollRect.h"

template <class T>
class SuperScrollRectEx : public SuperScrollRect<T> {
  using Base = SuperScrollRect<T>;
  using Type = typename Base::CriticalItemType;

 public:
  using typename Base::ItemCountFunc;
  using typename Base::ItemPtr;
  using typename Base::ItemSizeFunc;
  using typename Base::UpdateFunc;
  using typename Base::UpdateFuncAsync;

  explicit SuperScrollRectEx(SuperScrollView* view) : Base(view) {
    view->OnValueChanged = [this](engine::Vector2 p) { OnValueChanged(p); };
  }

  void SetUpdateFunc(UpdateFunc f) override {
    if (!f) return Base::SetUpdateFunc(UpdateFunc{});
    Base::SetUpdateFunc(UpdateFunc([this, f = std::move(f)](int i, ItemPtr item) { f(i + startOffset, item); }));
  }
  void SetUpdateFunc(UpdateFuncAsync f) override {
    if (!f) return Base::SetUpdateFunc(UpdateFuncAsync{});
    Base::SetUpdateFunc(
        UpdateFuncAsync([this, f = std::move(f)](int i, ItemPtr item) { return f(i + startOffset, item); }));
  }
  void SetItemSizeFunc(ItemSizeFunc f) override {
    if (!f) return Base::SetItemSizeFunc(nullptr);
    Base::SetItemSizeFunc([this, f = std::move(f)](int i) { return f(i + startOffset); });
  }
  void SetItemCountFunc(ItemCountFunc f) override {
    realItemCountFunc = f;
    if (!f) return Base::SetItemCountFunc(nullptr);
    Base::SetItemCountFunc([this, f = std::move(f)] { return std::min(f(), PageSize()); });
  }

  int startOffset = 0;
  ItemCountFunc realItemCountFunc;
  engine::Vector2 lastPosition{0, 1};
  int realDataCount = 0;

  // The window length in use: the view's `pageSize`, raised when it is too short for the view.
  int PageSize() const {
    SuperScrollView* view = this->_view.get();
    return std::max(view ? view->pageSize : 0, minPageSize_);
  }

 protected:
  void InternalScrollTo(int index) override {
    const int r = RealCount();
    if (r <= 0) return;  // nothing to scroll to
    const int w = this->itemCountFunc ? std::max(0, this->itemCountFunc()) : 0;
    index = Clamp(index, r - 1);
    startOffset = Clamp(index - PageSize() / 2, r - w);
    this->willUpdateData |= 3;
    this->RunUpdate();
    Base::InternalScrollTo(index - startOffset);
  }

  void CheckDataCountChange() override {
    Base::CheckDataCountChange();
    const int r = RealCount();
    if (r < realDataCount) startOffset = Clamp(startOffset, std::max(0, r - PageSize()));
    realDataCount = r;
  }

  int DataIndexOf(int slot) const override { return slot + startOffset; }

 private:
  int RealCount() const { return realItemCountFunc ? std::max(0, realItemCountFunc()) : 0; }
  // v below 0 gives 0; otherwise v above m gives m.
  static int Clamp(int v, int m) { return v < 0 ? 0 : (v > m ? m : v); }

  void OnValueChanged(engine::Vector2 p) {
    const engine::Vector2 prev = lastPosition;
    lastPosition = p;
    SuperScrollView* view = this->_view.get();
    engine::RectTransform* content = view ? view->content.get() : nullptr;
    if (!content || !this->initialized) return;
    // Later items lie downwards (normalised y falls) or to the right (normalised x grows).
    const float d = view->ScrollsVertically() ? prev.y - p.y : p.x - prev.x;
    if (d == 0) return;
    const bool forward = d > 0;
    if (GrowWindowIfThrashing()) return;
    const int page = PageSize();
    const auto& c = this->criticalItemIndex;
    int pin;
    if (forward) {
      if (c[Type::DownToShow] < page - 1) return;
      pin = page - 2;
    } else {
      if (c[Type::UpToShow] > 0) return;
      pin = 1;
    }
    const int old = startOffset;
    const int next = Clamp(old + (forward ? page / 2 : -(page / 2)), std::max(0, RealCount() - page));
    if (next == old) return;
    view->reloadFlag = true;
    const engine::Vector2 velocity = view->velocity();
    const engine::Rect r0 = this->GetItemLocalRect(pin);
    const engine::Vector3 w0 = content->TransformPoint({r0.xMin(), r0.yMin(), 0});
    startOffset = next;
    // The pinned item's place comes from the new window's own layout, so it stays under the eye
    // with items of varied sizes too.
    for (auto& slot : this->managedItems) slot.rectDirty = true;
    if (this->itemCountFunc) {
      const int n = this->itemCountFunc();
      if (n > 0) {
        this->EnsureItemRect(0);
        if (n != 1) this->EnsureItemRect(n - 1);
      }
    }
    const engine::Rect r1 = this->GetItemLocalRect(pin + old - startOffset);
    const engine::Vector3 w1 = content->TransformPoint({r1.xMin(), r1.yMin(), 0});
    const engine::Vector3 delta = content->InverseTransformVector(w1 - w0);
    // The full update below binds every shown item once: the move itself only moves the content.
    this->willUpdateData |= 3;
    view->DoSetContentAnchoredPosition(content->anchoredPosition() - engine::Vector2{delta.x, delta.y});
    this->RunUpdate();
    view->SetVelocity(velocity / 50);
  }

  // A window shorter than about twice the items in view would move straight back after every
  // move; the list then uses the shortest window that cannot, and says so once.
  bool GrowWindowIfThrashing() {
    const auto& c = this->criticalItemIndex;
    const int shown = c[Type::UpToHide] >= 0 ? c[Type::DownToHide] - c[Type::UpToHide] + 1 : 0;
    const int need = 2 * (shown + 4);
    const int page = PageSize();
    if (page >= need || RealCount() <= page) return false;
    if (!warned_) {
      warned_ = true;
      engine::Debug::LogWarning("SuperScrollRectEx: pageSize " + std::to_string(page) + " is too small for " +
                                std::to_string(shown) + " items in view; using " + std::to_string(need));
    }
    minPageSize_ = need;
    startOffset = Clamp(startOffset, std::max(0, RealCount() - PageSize()));
    this->willUpdateData |= 3;
    this->RunUpdate();
    return true;
  }

  int minPageSize_ = 0;
  bool warned_ = false;
};

#pragma once
// The controller of a recycling list: one slot per data index with a lazily computed rectangle,
// item views taken from a pool for the slots in view and given back when they leave it. Scrolling
// is followed through four boundary indices; a full visibility pass follows data updates and
// jumps of the normalised position.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/loop/Task.h"
#include "engine/math/Rect.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "ui/lists/SuperScrollItem.h"
#include "ui/lists/SuperScrollView.h"

template <class T>
class SuperScrollRect {
  static_assert(std::is_base_of_v<SuperScrollItem, T> && std::is_default_constructible_v<T>,
                "list items derive from SuperScrollItem and are constructible without arguments");

 public:
  using ItemPtr = std::shared_ptr<T>;
  using UpdateFunc = std::function<void(int, ItemPtr)>;
  using UpdateFuncAsync = std::function<engine::Task<>(int, ItemPtr)>;
  using ItemSizeFunc = std::function<engine::Vector2(int)>;
  using ItemCountFunc = std::function<int()>;
  using ItemGetFunc = std::function<ItemPtr(int)>;
  using ItemRecycleFunc = std::function<void(ItemPtr)>;

  struct CriticalItemType {
    static constexpr std::uint8_t UpToHide = 0;
    static constexpr std::uint8_t DownToHide = 1;
    static constexpr std::uint8_t UpToShow = 2;
    static constexpr std::uint8_t DownToShow = 3;
  };

  struct ScrollItemWithRect {
    ItemPtr item;
    engine::Rect rect;
    bool rectDirty = true;
    // Furthest edge reached along the scroll axis by this slot or any before it (the lowest
    // bottom when scrolling vertically, the rightmost right edge otherwise): monotonic along
    // the index, so the first slot that can be in view is found by binary search.
    float reach = 0;
    // Where the shown item goes back to: the caller's recycler it came with, or the pool (null).
    std::shared_ptr<const ItemRecycleFunc> recycler;
  };

  explicit SuperScrollRect(SuperScrollView* view) : _view(view) {
    view->OnEnableEvent = [this] {
      if (willUpdateData != 0) StartDeferredUpdate();
    };
    view->OnDisableEvent = [this] { initialized = false; };
    view->OnSetNormalizedPosition = [this](float, int) {
      if (willUpdateData == 0) ResetCriticalItems();
    };
    view->OnSetContentAnchoredPosition = [this](engine::Vector2) {
      if (willUpdateData == 0) UpdateCriticalItems();
    };
    view->OnDestroyEvent = [this] {
      if (itemPool) itemPool->Purge();
    };
  }
  SuperScrollRect(const SuperScrollRect&) = delete;
  SuperScrollRect& operator=(const SuperScrollRect&) = delete;
  // The view's events point at this controller: they go with it, and so does a pending update.
  virtual ~SuperScrollRect() {
    if (SuperScrollView* view = _view.get()) {
      view->OnEnableEvent = nullptr;
      view->OnDisableEvent = nullptr;
      view->OnDestroyEvent = nullptr;
      view->OnSetContentAnchoredPosition = nullptr;
      view->OnSetNormalizedPosition = nullptr;
      view->OnValueChanged = nullptr;
      if (deferred_.isValid()) view->StopCoroutine(deferred_);
    }
  }

  virtual void SetUpdateFunc(UpdateFunc f) { updateFunc = std::move(f); }
  virtual void SetUpdateFunc(UpdateFuncAsync f) { updateFuncAsync = std::move(f); }
  virtual void SetItemSizeFunc(ItemSizeFunc f) { itemSizeFunc = std::move(f); }
  virtual void SetItemCountFunc(ItemCountFunc f) { itemCountFunc = std::move(f); }
  void SetItemGetAndRecycleFunc(ItemGetFunc getFunc, ItemRecycleFunc recycleFunc) {
    if (getFunc && recycleFunc) {
      itemGetFunc = std::move(getFunc);
      itemRecycleFunc = std::move(recycleFunc);
      recycler_ = std::make_shared<const ItemRecycleFunc>(itemRecycleFunc);
    } else {
      itemGetFunc = nullptr;
      itemRecycleFunc = nullptr;
      recycler_.reset();
    }
  }
  void ResetAllDelegates() {
    SetUpdateFunc(UpdateFunc{});
    SetItemSizeFunc(nullptr);
    SetItemCountFunc(nullptr);
    SetItemGetAndRecycleFunc(nullptr, nullptr);
  }

  void UpdateData(bool immediately) {
    if (immediately) {
      willUpdateData |= 3;
      RunUpdate();
      return;
    }
    if (willUpdateData == 0 && ViewActive()) StartDeferredUpdate();
    willUpdateData |= 3;
  }
  void UpdateDataIncrementally(bool immediately) {
    if (immediately) {
      willUpdateData |= 1;
      RunUpdate();
      return;
    }
    // On an inactive view the enable callback starts the update.
    if (willUpdateData == 0) StartDeferredUpdate();
    willUpdateData |= 1;
  }
  void ScrollTo(int index) { InternalScrollTo(index); }
  void ResetContentPosition() {
    SuperScrollView* view = _view.get();
    if (!view) return;
    CheckDataCountChange();
    const int axis = static_cast<int>(view->layoutType) & SuperScrollView::flagScrollDirection;
    if (managedItems.empty()) {
      view->DoSetNormalizedPosition(0, axis, true);
      return;
    }
    view->DoSetNormalizedPosition(NormalizedStartOf(GetItemLocalRect(0)), axis, true);
  }

  std::array<int, 4> criticalItemIndex{};
  UpdateFunc updateFunc;
  UpdateFuncAsync updateFuncAsync;
  ItemSizeFunc itemSizeFunc;
  ItemCountFunc itemCountFunc;
  ItemGetFunc itemGetFunc;
  ItemRecycleFunc itemRecycleFunc;
  std::vector<ScrollItemWithRect> managedItems;
  engine::Rect refRect;
  std::unique_ptr<engine::ObjectPool<ItemPtr>> itemPool;
  int dataCount = 0;
  bool initialized = false;
  int willUpdateData = 0;
  std::array<engine::Vector3, 4> viewWorldConers{};
  std::array<engine::Vector3, 2> rectCorners{};
  engine::Ptr<SuperScrollView> _view;

  // Read by tests and tools: the slots holding an item, and the "POOL" object.
  const std::vector<int>& shownSlots() const { return shown_; }
  engine::GameObject* poolObject() const { return poolObject_.get(); }

 protected:
  // Scrolls so that the item's leading edge is at the start of the view, as far as the range allows.
  virtual void InternalScrollTo(int index) {
    SuperScrollView* view = _view.get();
    if (!view || dataCount <= 0) return;  // no slot to scroll to
    index = ClampToData(index);
    const int axis = static_cast<int>(view->layoutType) & SuperScrollView::flagScrollDirection;
    view->DoSetNormalizedPosition(NormalizedStartOf(GetItemLocalRect(index)), axis, false);
  }

  virtual void CheckDataCountChange() {
    const int n = itemCountFunc ? std::max(0, itemCountFunc()) : 0;
    const int s = static_cast<int>(managedItems.size());
    const bool keep = (willUpdateData & 2) == 0;
    if (n == s) {
      if (n > 0 && !keep)
        for (auto& slot : managedItems) slot.rectDirty = true;
    } else if (n > s) {
      if (!keep)
        for (auto& slot : managedItems) slot.rectDirty = true;
      managedItems.resize(n);
    } else {
      for (int i = 0; i < s; ++i) {
        auto& slot = managedItems[i];
        if (i < n) {
          if (!keep) slot.rectDirty = true;
          managedItems[n - 1].rectDirty = true;
        } else {
          slot.rectDirty = true;
          if (slot.item) HideSlot(i);
        }
      }
    }
    dataCount = n;
  }

  engine::Rect GetItemLocalRect(int index) {
    if (index < 0 || index >= dataCount || index >= static_cast<int>(managedItems.size())) return {};
    EnsureItemRect(index);
    return managedItems[index].rect;
  }

  void EnsureItemRect(int index) {
    if (index < 0 || index >= static_cast<int>(managedItems.size()) || !managedItems[index].rectDirty) return;
    SuperScrollView* view = _view.get();
    engine::RectTransform* content = view ? view->content.get() : nullptr;
    const bool vertical = view && view->ScrollsVertically();
    if (managedItems[0].rectDirty) {
      const engine::Vector2 size0 = ItemSize(0);
      auto& slot0 = managedItems[0];
      slot0.rect = {0, -size0.y, size0.x, size0.y};
      slot0.rectDirty = false;
      slot0.reach = vertical ? slot0.rect.yMin() : slot0.rect.xMax();
    }
    int start = index;
    while (start > 0 && managedItems[start].rectDirty) --start;
    const engine::Rect& s = managedItems[start].rect;
    engine::Vector2 pos{s.xMin(), s.yMin() + s.height};
    engine::Vector2 size = s.size();
    Advance(pos, size);
    float reach = managedItems[start].reach;
    for (int i = start + 1; i <= index; ++i) {
      size = ItemSize(i);
      auto& slot = managedItems[i];
      slot.rect = {pos.x, pos.y - size.y, size.x, size.y};
      slot.rectDirty = false;
      reach = vertical ? std::min(reach, slot.rect.yMin()) : std::max(reach, slot.rect.xMax());
      slot.reach = reach;
      Advance(pos, size);
    }
    if (content) SetContentSize(content, pos, size);
  }

  void SetContentAnchoredPosition(engine::Vector2 position) {
    if (SuperScrollView* view = _view.get()) view->DoSetContentAnchoredPosition(position);
  }

  // The data index that window slot `slot` shows; the same index in the plain list.
  virtual int DataIndexOf(int slot) const { return slot; }

  // Runs a requested update now, unless the view is inactive (the update then stays pending).
  void RunUpdate() {
    if (!ViewActive()) {
      willUpdateData |= 3;
      return;
    }
    if (!initialized) Initialize();
    CheckDataCountChange();
    ResetCriticalItems();
    willUpdateData = 0;
  }

  // Full visibility pass. It keeps the plain pass's results and bind order (every visible slot
  // bound in index order) but visits only the slots that can be in view, found by binary search,
  // and the slots shown before; the slots that leave are recycled first, so their views serve
  // the slots that enter.
  virtual void ResetCriticalItems() {
    const PassScope pass(*this);
    int first = -1, last = -1;
    if (dataCount > 0) {
      EnsureItemRect(dataCount - 1);
      const auto [lo, hi] = CandidateRange();
      std::sort(shown_.begin(), shown_.end());
      for (int i : shown_)
        if (i < lo || i >= hi || !IsVisible(i)) RecycleSlot(i);
      shown_.clear();
      for (int i = lo; i < hi; ++i) {
        if (!IsVisible(i)) continue;
        auto& slot = managedItems[i];
        if (slot.item) {
          BindItem(slot.item, i);
        } else if (!ShowItem(i)) {
          continue;
        }
        shown_.push_back(i);
        if (first < 0) first = i;
        last = i;
      }
    } else {
      for (int i : shown_) RecycleSlot(i);
      shown_.clear();
      ClearContentScrollSize();
    }
    criticalItemIndex[CriticalItemType::UpToHide] = first;
    criticalItemIndex[CriticalItemType::DownToHide] = last;
    criticalItemIndex[CriticalItemType::UpToShow] = std::max(first - 1, 0);
    criticalItemIndex[CriticalItemType::DownToShow] = std::min(last + 1, dataCount - 1);
  }

  // Follows a scroll step through the four boundary indices. The boundaries grow and shrink the
  // shown run at its ends only; when that cannot reach the view (nothing was in view before, or
  // the slots in view are not one run, as with items of varied heights in a row), the full pass
  // takes over, so the shown slots are always the visible ones.
  void UpdateCriticalItems() {
    const PassScope pass(*this);
    bool changed = true;
    while (changed) {
      changed = false;
      for (int type = 0; type < 4 && !changed; ++type)
        changed = type < CriticalItemType::UpToShow ? HideCheck(type) : ShowCheck(type);
    }
    if (!ShownMatchesView()) ResetCriticalItems();
  }

  bool ShownMatchesView() {
    if (dataCount <= 0) return shown_.empty();
    EnsureItemRect(dataCount - 1);
    const auto [lo, hi] = CandidateRange();
    std::size_t visible = 0;
    for (int i = lo; i < hi; ++i) {
      const bool v = IsVisible(i);
      if (v != static_cast<bool>(managedItems[i].item)) return false;
      visible += v;
    }
    return visible == shown_.size();
  }

 protected:
  bool ViewActive() const {
    SuperScrollView* view = _view.get();
    return view && view->isActiveAndEnabled();
  }

  engine::Routine DeferredUpdate() {
    co_await engine::WaitForEndOfFrame{};
    RunUpdate();
  }
  void StartDeferredUpdate() {
    SuperScrollView* view = _view.get();
    if (!view || !view->gameObject()->activeInHierarchy()) return;
    if (deferred_.isValid() && !deferred_.isDone()) return;
    deferred_ = view->StartCoroutine(DeferredUpdate());
  }

  void Initialize() {
    SuperScrollView* view = _view.get();
    initialized = true;
    const bool vertical = view->ScrollsVertically();
    view->vertical = vertical;
    view->horizontal = !vertical;
    engine::RectTransform* content = view->content.get();
    if (content) {
      content->SetPivot({0, 1});
      content->SetAnchorMin({0, 1});
      content->SetAnchorMax({0, 1});
      content->SetAnchoredPosition({0, 0});
    }
    // One "POOL" object and one pool serve the view for its whole life: a later initialisation
    // after a disable reuses them, so show/hide cycles leave no idle views behind.
    if (!poolObject_) {
      engine::GameObject* pool = engine::GameObject::CreateWithRect("POOL");
      pool->SetActive(false);
      pool->transform()->SetParent(view->transform(), false);
      poolObject_ = pool;
    }
    if (!itemPool) {
      itemPool = std::make_unique<engine::ObjectPool<ItemPtr>>(
          static_cast<std::size_t>(std::max(0, view->poolSize)),
          [this](ItemPtr& item) {
            if (engine::RectTransform* rt = item ? item->RectTrans.get() : nullptr)
              rt->SetParent(PoolTransform(), false);
          },
          [this] { return CreatePooledItem(); },
          [](ItemPtr& item) {
            if (!item) return;
            if (engine::RectTransform* rt = item->RectTrans.get()) rt->SetParent(nullptr, false);
            if (UIViewBase* v = item->View.get()) engine::Object::Destroy(v->gameObject());
          });
    }
    MeasureView();
  }

  engine::Transform* PoolTransform() const { return poolObject_ ? poolObject_->transform() : nullptr; }

  ItemPtr CreatePooledItem() {
    SuperScrollView* view = _view.get();
    engine::RectTransform* tmpl = view ? view->itemTemplate.get() : nullptr;
    if (!tmpl) return nullptr;
    engine::GameObject* copy = engine::Instantiate(tmpl->gameObject());
    if (!copy) return nullptr;
    copy->transform()->SetParent(PoolTransform(), false);
    engine::RectTransform* rt = copy->rectTransform();
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0, 0});
    copy->SetActive(true);
    auto item = std::make_shared<T>();
    item->Init(copy->template GetComponent<UIViewBase>());
    return item;
  }

  void MeasureView() {
    SuperScrollView* view = _view.get();
    engine::RectTransform* content = view->content.get();
    if (!content) return;
    auto* registry = engine::CanvasUpdateRegistry::Current();
    if (registry && !registry->IsRebuildingLayout()) engine::Canvas::ForceUpdateCanvases();
    view->ViewRect()->GetWorldCorners(viewWorldConers);
    rectCorners[0] = content->InverseTransformPoint(viewWorldConers[0]);
    rectCorners[1] = content->InverseTransformPoint(viewWorldConers[2]);
    const engine::Vector2 at = content->anchoredPosition();
    refRect = {rectCorners[0].x - at.x, rectCorners[0].y - at.y, rectCorners[1].x - rectCorners[0].x,
               rectCorners[1].y - rectCorners[0].y};
  }

  engine::Vector2 ItemSize(int i) const {
    if (itemSizeFunc && i >= 0 && i < dataCount) return itemSizeFunc(i);
    SuperScrollView* view = _view.get();
    return view ? view->defaultItemSize : engine::Vector2{};
  }

  void Advance(engine::Vector2& pos, engine::Vector2 size) const {
    SuperScrollView* view = _view.get();
    using L = SuperScrollView::ItemLayoutType;
    switch (view ? view->layoutType : L::Vertical) {
      case L::Vertical:
        pos.y -= size.y;
        break;
      case L::Horizontal:
        pos.x += size.x;
        break;
      case L::VerticalThenHorizontal:
        pos.y -= size.y;
        if (pos.y - size.y < -refRect.height) {
          pos.y = 0;
          pos.x += size.x;
        }
        break;
      case L::HorizontalThenVertical:
        pos.x += size.x;
        if (pos.x + size.x > refRect.width) {
          pos.x = 0;
          pos.y -= size.y;
        }
        break;
    }
  }

  void SetContentSize(engine::RectTransform* content, engine::Vector2 pos, engine::Vector2 size) const {
    using L = SuperScrollView::ItemLayoutType;
    engine::Vector2 s;
    switch (_view->layoutType) {
      case L::Vertical:
      case L::Horizontal:
        s = {std::fabs(pos.x), std::fabs(pos.y)};
        break;
      case L::VerticalThenHorizontal:
        s = {std::fabs(pos.x) + size.x, refRect.height};
        break;
      case L::HorizontalThenVertical:
        s = {refRect.width, pos.x != 0 ? std::fabs(pos.y) + size.y : std::fabs(pos.y)};
        break;
      default:
        return;
    }
    content->SetSizeWithCurrentAnchors(0, s.x);
    content->SetSizeWithCurrentAnchors(1, s.y);
  }

  // With no data the content has nothing to scroll over.
  void ClearContentScrollSize() const {
    SuperScrollView* view = _view.get();
    engine::RectTransform* content = view ? view->content.get() : nullptr;
    if (!content) return;
    content->SetSizeWithCurrentAnchors(view->ScrollsVertically() ? 1 : 0, 0);
  }

  // The normalised position that puts `r`'s leading edge at the start of the view, clamped to
  // [0, 1]; content that fits in the view gives the start position.
  float NormalizedStartOf(const engine::Rect& r) const {
    SuperScrollView* view = _view.get();
    engine::RectTransform* content = view->content.get();
    const engine::Rect c = content ? content->rect() : engine::Rect{};
    float value;
    if (view->ScrollsVertically()) {
      const float hidden = c.height - refRect.height;
      value = hidden > 0 ? (r.yMin() + r.height) / hidden + 1 : 1;
    } else {
      const float hidden = c.width - refRect.width;
      value = hidden > 0 ? r.xMin() / hidden : 0;
    }
    return std::clamp(value, 0.0f, 1.0f);
  }

  int ClampToData(int v) const {
    if (v < 0) return 0;
    return v > dataCount - 1 ? dataCount - 1 : v;
  }

  engine::Rect VisibleArea() const {
    SuperScrollView* view = _view.get();
    engine::RectTransform* content = view ? view->content.get() : nullptr;
    const engine::Vector2 at = content ? content->anchoredPosition() : engine::Vector2{};
    return {refRect.x - at.x, refRect.y - at.y, refRect.width, refRect.height};
  }

  bool IsVisible(int i) {
    if (i < 0 || i >= dataCount) return false;
    EnsureItemRect(i);
    const engine::Rect& r = managedItems[i].rect;
    const engine::Rect v = VisibleArea();
    return std::min(r.xMax(), v.xMax()) - std::max(r.xMin(), v.xMin()) > 0 &&
           std::min(r.yMax(), v.yMax()) - std::max(r.yMin(), v.yMin()) > 0;
  }

  // The index range [lo, hi) outside which no slot can be in view: slots advance monotonically
  // along the scroll axis, and `reach` bounds how far back a slot's far edge extends.
  std::pair<int, int> CandidateRange() {
    const engine::Rect v = VisibleArea();
    const bool vertical = _view->ScrollsVertically();
    auto beyond = [&](int i) {  // the slot's leading edge is past the far side of the view
      const engine::Rect& r = managedItems[i].rect;
      return vertical ? r.yMax() <= v.yMin() : r.xMin() >= v.xMax();
    };
    auto reached = [&](int i) {  // some slot up to i reaches into the near side of the view
      return vertical ? managedItems[i].reach < v.yMax() : managedItems[i].reach > v.xMin();
    };
    int lo = 0, hi = dataCount;
    for (int count = hi - lo; count > 0;) {  // first index that is beyond
      const int step = count / 2, mid = lo + step;
      if (!beyond(mid)) {
        lo = mid + 1;
        count -= step + 1;
      } else {
        count = step;
      }
    }
    hi = lo;
    lo = 0;
    for (int count = hi; count > 0;) {  // first index that has reached
      const int step = count / 2, mid = lo + step;
      if (!reached(mid)) {
        lo = mid + 1;
        count -= step + 1;
      } else {
        count = step;
      }
    }
    return {lo, hi};
  }

  void BindItem(const ItemPtr& item, int i) {
    item->dataIndex = DataIndexOf(i);
    if (updateFunc) {
      updateFunc(i, item);
    } else if (updateFuncAsync) {
      updateFuncAsync(i, item).Forget();
    }
    PlaceItem(*item, i);
  }

  void PlaceItem(T& item, int i) {
    EnsureItemRect(i);
    engine::RectTransform* rt = item.RectTrans.get();
    if (!rt) return;
    const engine::Rect& r = managedItems[i].rect;
    // A re-bound item mostly stays where it is: an unchanged position marks nothing changed.
    if (const engine::Vector3 at{r.xMin(), r.yMin(), 0}; rt->localPosition() != at) rt->SetLocalPosition(at);
    rt->SetSizeWithCurrentAnchors(0, r.width);
    rt->SetSizeWithCurrentAnchors(1, r.height);
  }

  // Gets, binds and places an item for slot i and shows it; false when none could be had.
  bool ShowItem(int i) {
    auto& slot = managedItems[i];
    ItemPtr item;
    if (itemGetFunc) {
      item = itemGetFunc(i);
      slot.recycler = recycler_;
    } else if (!spares_.empty()) {
      item = std::move(spares_.back());
      spares_.pop_back();
      slot.recycler.reset();
    } else if (itemPool) {
      item = itemPool->Get();
      slot.recycler.reset();
    }
    if (!item) return false;
    BindItem(item, i);
    SuperScrollView* view = _view.get();
    if (engine::RectTransform* rt = item->RectTrans.get(); rt && view && view->content) {
      if (rt->parent() != view->content.get()) rt->SetParent(view->content.get(), false);
      PlaceItem(*item, i);  // the new parent's frame: a reparent keeps the anchored position
    }
    slot.item = std::move(item);
    return true;
  }

  void RecycleSlot(int i) {
    auto& slot = managedItems[i];
    ItemPtr item = std::move(slot.item);
    slot.item.reset();
    std::shared_ptr<const ItemRecycleFunc> recycler = std::move(slot.recycler);
    slot.recycler.reset();
    if (!item) return;
    if (recycler) {
      if (*recycler) (*recycler)(std::move(item));
    } else if (passDepth_ > 0) {
      spares_.push_back(std::move(item));
    } else if (itemPool) {
      itemPool->Recycle(std::move(item));
    }
  }

  // A visibility pass keeps the views of the slots that leave as spares, still under the
  // content, and gives them to the slots that enter before the pool is asked: a step or a jump
  // then rebinds views in place instead of moving them through the inactive "POOL" object (and
  // past the pool's capacity, destroying and copying them again). What is left goes to the pool
  // when the outermost pass ends.
  struct PassScope {
    explicit PassScope(SuperScrollRect& list) : list(list) { ++list.passDepth_; }
    ~PassScope() {
      if (--list.passDepth_ == 0) list.ReleaseSpares();
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
    SuperScrollRect& list;
  };

  void ReleaseSpares() {
    for (ItemPtr& item : spares_)
      if (itemPool) itemPool->Recycle(std::move(item));
    spares_.clear();
  }

  void HideSlot(int i) {
    RecycleSlot(i);
    if (auto it = std::find(shown_.begin(), shown_.end(), i); it != shown_.end()) shown_.erase(it);
  }

  T* CriticalItem(int type) const {
    const int idx = criticalItemIndex[type];
    return idx >= 0 && idx < dataCount && idx < static_cast<int>(managedItems.size()) ? managedItems[idx].item.get()
                                                                                      : nullptr;
  }

  bool HideCheck(int type) {
    const int idx = criticalItemIndex[type];
    if (!CriticalItem(type) || IsVisible(idx)) return false;
    HideSlot(idx);
    auto& c = criticalItemIndex;
    if (type == CriticalItemType::UpToHide) {
      c[CriticalItemType::UpToShow] = std::max(c[CriticalItemType::UpToShow], idx);
      c[CriticalItemType::UpToHide] += 1;
    } else {
      c[CriticalItemType::DownToShow] = std::min(c[CriticalItemType::DownToShow], idx);
      c[CriticalItemType::DownToHide] -= 1;
    }
    c[type] = ClampToData(c[type]);
    if (c[CriticalItemType::UpToHide] > c[CriticalItemType::DownToHide]) {
      ResetCriticalItems();
      return false;
    }
    return true;
  }

  bool ShowCheck(int type) {
    const int idx = criticalItemIndex[type];
    if (CriticalItem(type) || !IsVisible(idx)) return false;
    if (!ShowItem(idx)) return false;
    shown_.push_back(idx);
    auto& c = criticalItemIndex;
    if (type == CriticalItemType::UpToShow) {
      c[CriticalItemType::UpToHide] = std::min(c[CriticalItemType::UpToHide], idx);
      c[CriticalItemType::UpToShow] -= 1;
    } else {
      c[CriticalItemType::DownToHide] = std::max(c[CriticalItemType::DownToHide], idx);
      c[CriticalItemType::DownToShow] += 1;
    }
    c[type] = ClampToData(c[type]);
    if (c[CriticalItemType::UpToShow] >= c[CriticalItemType::DownToShow]) {
      ResetCriticalItems();
      return false;
    }
    return true;
  }

 protected:
  std::vector<int> shown_;

 private:
  engine::Ptr<engine::GameObject> poolObject_;
  std::vector<ItemPtr> spares_;
  int passDepth_ = 0;
  std::shared_ptr<const ItemRecycleFunc> recycler_;
  engine::Coroutine deferred_;
};

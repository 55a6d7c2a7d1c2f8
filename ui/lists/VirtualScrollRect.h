#pragma once
// The controller of a fixed-cell grid list: a plain object over a VirtualScrollRectView and a
// cell template. It follows the scroll view's first visible line, hides the cells that leave the
// lines shown, and shows cells for the data indices that enter them, reusing hidden cells before
// it makes new ones. Cells are children of the content for as long as it lives.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/log/TDebug.h"
#include "core/util/GameTools.h"
#include "core/view/UIViewBase.h"
#include "engine/base/Ptr.h"
#include "engine/loop/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneMembership.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Scrollbar.h"
#include "ui/lists/VirtualScrollRectItem.h"
#include "ui/lists/VirtualScrollRectLine.h"
#include "ui/lists/VirtualScrollRectView.h"

template <class T>
class VirtualScrollRect {
  static_assert(std::is_base_of_v<VirtualScrollRectItem, T> && std::is_default_constructible_v<T>,
                "grid cells derive from VirtualScrollRectItem and are constructible without arguments");

 public:
  using ItemPtr = std::shared_ptr<T>;
  using FreshScroll = std::function<void(ItemPtr, int)>;
  // Started and not awaited. Hiding a cell does not cancel it: a binder that resumes later
  // compares the cell's Index with the index it was started for before it writes.
  using FreshScrollAsync = std::function<engine::Task<>(ItemPtr, int)>;
  using ItemCountFunc = std::function<int()>;

  VirtualScrollRect(VirtualScrollRectView* view, engine::GameObject* cellTemplate)
      : mView(view), mTemplate(cellTemplate) {
    // A template of a loaded scene would show on screen beside its copies.
    if (engine::BelongsToLoadedScene(cellTemplate)) cellTemplate->SetActive(false);
  }
  VirtualScrollRect(const VirtualScrollRect&) = delete;
  VirtualScrollRect& operator=(const VirtualScrollRect&) = delete;
  // The scroll view's listener points at this controller: it goes with it.
  ~VirtualScrollRect() {
    if (engine::ScrollRect* scroll = Scroll(); scroll && refreshListener_)
      scroll->onValueChanged.RemoveListener(refreshListener_);
  }

  void Init(FreshScroll freshScroll, ItemCountFunc dataCountFunc) {
    freshScrollDel = std::move(freshScroll);
    itemCountFunc = std::move(dataCountFunc);
    CaptureOrigin();
  }
  void Init(FreshScrollAsync func, ItemCountFunc dataCountFunc) {
    freshScrollDelAsync = std::move(func);
    itemCountFunc = std::move(dataCountFunc);
    CaptureOrigin();
  }

  void UpdateData(bool resetPos) {
    VirtualScrollRectView* view = mView.get();
    engine::ScrollRect* scroll = Scroll();
    if (!view || !scroll) return;
    // Before Init there is nothing to count; a negative count has no lines either.
    _dataCount = itemCountFunc ? std::max(0, itemCountFunc()) : 0;
    UpdateContentSize();
    // Each cell leaves its list before it is hidden: a hide callback may call back into the list.
    while (!_itemList.empty()) {
      ItemPtr cell = std::move(_itemList.back());
      _itemList.pop_back();
      Park(std::move(cell));
    }
    while (!_unUsedQueue.empty()) {
      ItemPtr cell = std::move(_unUsedQueue.front());
      _unUsedQueue.erase(_unUsedQueue.begin());
      Park(std::move(cell));
    }
    _index = -1;
    mViewCount = std::min(_dataCount, view->viewCount);
    scroll->onValueChanged.RemoveAllListeners();
    refreshListener_ = scroll->onValueChanged.AddListener([this](engine::Vector2) { Refresh(); });
    engine::RectTransform* content = scroll->content.get();
    engine::Scrollbar* bar = view->Scrollbar.get();
    const bool vertical = view->_movement == VirtualScrollRectView::Arrangement::Vertical;
    if (view->AutoHide &&
        static_cast<std::int64_t>(_dataCount) <= static_cast<std::int64_t>(view->AtuoHideRow) * view->CellsPerLine()) {
      scroll->SetHorizontalScrollbar(nullptr);
      scroll->SetVerticalScrollbar(nullptr);
      if (bar) bar->gameObject()->SetActive(false);
      if (resetPos && mOriginViewPortPos && content) content->SetAnchoredPosition(*mOriginViewPortPos);
    } else {
      if (resetPos && mOriginViewPortPos && content) {
        engine::Vector2 at = *mOriginViewPortPos;
        (vertical ? at.x : at.y) += view->ExpandViewPort;
        content->SetAnchoredPosition(at);
      }
      if (bar && !bar->gameObject()->activeInHierarchy()) {
        bar->SetValue(1);
        bar->gameObject()->SetActive(true);
        if (view->_movement == VirtualScrollRectView::Arrangement::Horizontal)
          scroll->SetHorizontalScrollbar(bar);
        else
          scroll->SetVerticalScrollbar(bar);
      }
    }
    Refresh();
  }

  void UpdateDataByIndex(int dataIndex) {
    VirtualScrollRectView* view = mView.get();
    if (!view) return;
    const std::int64_t perLine = view->CellsPerLine();
    const std::int64_t line = FirstVisibleLine();
    if (dataIndex < perLine * line || dataIndex > perLine * (line + mViewCount)) return;
    for (const ItemPtr& cell : _itemList)
      if (cell->Index() == dataIndex) {
        Bind(cell, dataIndex);
        return;
      }
  }

  void TurnIndexItem(int index) {
    VirtualScrollRectView* view = mView.get();
    engine::ScrollRect* scroll = Scroll();
    if (!view || !scroll) return;
    const int target = (_dataCount < view->viewCount || index < 0) ? 0 : std::min(index, _dataCount - mViewCount + 1);
    scroll->StopMovement();
    const float line = std::ceil(static_cast<float>(target) / static_cast<float>(view->CellsPerLine()));
    const float offset = view->CellSize.y * line + static_cast<float>(view->cellPadiding) * line;
    if (engine::RectTransform* content = scroll->content.get()) {
      const engine::Vector2 at = content->anchoredPosition();
      if (view->_movement == VirtualScrollRectView::Arrangement::Vertical)
        content->SetAnchoredPosition({at.x, offset});
      else if (view->_movement == VirtualScrollRectView::Arrangement::Horizontal)
        content->SetAnchoredPosition(
            {-(view->CellSize.x * line + static_cast<float>(view->cellPadiding) * line), at.y});
    }
    Refresh();
  }

  void ResetPostion() {
    engine::ScrollRect* scroll = Scroll();
    if (!scroll) return;
    scroll->StopMovement();
    if (engine::RectTransform* content = scroll->content.get()) {
      const engine::Vector3 at = content->localPosition();
      content->SetLocalPosition({at.x, 0, at.z});
    }
    Refresh();
  }

  std::vector<int> GetCurShowItemIndexs() const {
    std::vector<int> out;
    for (const ItemPtr& cell : _itemList)
      if (cell->Index() >= 0) out.push_back(cell->Index());
    return out;
  }
  // The same list object on every call, refilled each time.
  const std::vector<ItemPtr>& GetCurShowItem() {
    mCacheList.clear();
    for (const ItemPtr& cell : _itemList)
      if (cell->Index() >= 0) mCacheList.push_back(cell);
    return mCacheList;
  }

  // How many cells the list has made; they live as long as the content.
  int createdCount() const { return created_; }

  engine::Ptr<VirtualScrollRectView> mView;
  int mViewCount = 0;
  int _index = -1;
  int curScrollPerLineIndex = -1;
  int _dataCount = 0;
  std::vector<ItemPtr> _itemList;
  // Queues of a few cells, oldest first: vectors, whose front removal moves a handful of
  // pointers and never allocates, where a deque takes and frees blocks as it runs along.
  std::vector<ItemPtr> _unUsedQueue;
  std::vector<ItemPtr> _poolItemList;
  FreshScroll freshScrollDel;
  FreshScrollAsync freshScrollDelAsync;
  ItemCountFunc itemCountFunc;
  std::optional<engine::Vector2> mOriginViewPortPos;
  std::function<void(int, int)> OnScroll;

 protected:
  // Shows a cell for data index i: a hidden cell from the queue, else one parked by a full
  // update, else a new copy of the template; then places and binds it.
  void ShowItem(int i) {
    if (i >= _dataCount) {
      TDebug::LogError("Item不存在；index:" + std::to_string(i));
      return;
    }
    ItemPtr cell;
    if (!_unUsedQueue.empty()) {
      cell = std::move(_unUsedQueue.front());
      _unUsedQueue.erase(_unUsedQueue.begin());
    } else if (!_poolItemList.empty()) {
      cell = std::move(_poolItemList.front());
      _poolItemList.erase(_poolItemList.begin());
    } else {
      cell = MakeCell();
      if (!cell) return;
    }
    cell->Scroller = mView;
    cell->SetIndex(i);
    _itemList.push_back(cell);
    Bind(cell, i);
  }

  // The scroll view's value-changed listener: does work only when the first visible line changes.
  void Refresh() {
    VirtualScrollRectView* view = mView.get();
    if (!view) return;
    const int line = FirstVisibleLine();
    if (line == _index) return;
    _index = curScrollPerLineIndex = line;
    const std::int64_t perLine = view->CellsPerLine();
    const std::int64_t start = perLine * line;
    const std::int64_t end = perLine * (static_cast<std::int64_t>(line) + mViewCount);
    // By position, not iterator: a hide callback may call back into the list and change it.
    for (std::size_t k = _itemList.size(); k-- > 0;) {
      if (k >= _itemList.size()) continue;
      const int index = _itemList[k]->Index();
      if (index >= start && index < end) continue;
      ItemPtr cell = std::move(_itemList[k]);
      _itemList.erase(_itemList.begin() + static_cast<std::ptrdiff_t>(k));
      cell->SetFalse();
      _unUsedQueue.push_back(std::move(cell));
    }
    // Indices outside the data are never asked for, so the walk stays within both ranges.
    const std::int64_t from = std::max<std::int64_t>(start, 0);
    const std::int64_t to = std::min<std::int64_t>(end, _dataCount);
    for (std::int64_t i = from; i < to; ++i)
      if (!IsShown(static_cast<int>(i))) ShowItem(static_cast<int>(i));
    if (OnScroll) OnScroll(line, SaturatedInt(end));
  }

  int FirstVisibleLine() const {
    VirtualScrollRectView* view = mView.get();
    engine::ScrollRect* scroll = Scroll();
    engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
    if (!view || !content) return 0;
    const engine::Vector2 at = content->anchoredPosition();
    switch (view->_movement) {
      case VirtualScrollRectView::Arrangement::Vertical:
        return std::max(0, virtual_scroll::LineAt(at.y, view->CellSize.y + view->CellSpace.y));
      case VirtualScrollRectView::Arrangement::Horizontal:
        return std::max(0, virtual_scroll::LineAt(-at.x, view->CellSize.x + view->CellSpace.x));
    }
    return 0;
  }

 private:
  engine::ScrollRect* Scroll() const {
    VirtualScrollRectView* view = mView.get();
    return view ? view->ScrollView() : nullptr;
  }

  void CaptureOrigin() {
    if (mOriginViewPortPos) return;
    engine::ScrollRect* scroll = Scroll();
    if (engine::RectTransform* content = scroll ? scroll->content.get() : nullptr)
      mOriginViewPortPos = content->anchoredPosition();
  }

  // Lines = count / cells per line, rounded up; no items give -CellSpace on the scroll axis.
  void UpdateContentSize() {
    VirtualScrollRectView* view = mView.get();
    engine::ScrollRect* scroll = Scroll();
    engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
    if (!content) return;
    const float lines = std::ceil(static_cast<float>(_dataCount) / static_cast<float>(view->CellsPerLine()));
    if (view->_movement == VirtualScrollRectView::Arrangement::Vertical)
      content->SetSizeWithCurrentAnchors(1, view->CellSize.y * lines + view->CellSpace.y * (lines - 1));
    else if (view->_movement == VirtualScrollRectView::Arrangement::Horizontal)
      content->SetSizeWithCurrentAnchors(0, view->CellSize.x * lines + view->CellSpace.x * (lines - 1));
  }

  void Park(ItemPtr cell) {
    cell->SetFalse();
    _poolItemList.push_back(std::move(cell));
  }

  ItemPtr MakeCell() {
    engine::ScrollRect* scroll = Scroll();
    engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
    engine::GameObject* copy = GameTools::AddChild(content, mTemplate.get());
    if (!copy) return nullptr;  // the template is gone: the instantiate error is logged
    auto cell = std::make_shared<T>();
    cell->Init(copy->GetComponent<UIViewBase>());
    ++created_;
    return cell;
  }

  bool IsShown(int index) const {
    return std::any_of(_itemList.begin(), _itemList.end(), [index](const ItemPtr& c) { return c->Index() == index; });
  }

  void Bind(const ItemPtr& cell, int index) {
    if (freshScrollDel)
      freshScrollDel(cell, index);
    else if (freshScrollDelAsync)
      freshScrollDelAsync(cell, index).Forget();
  }

  static int SaturatedInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }

  engine::Ptr<engine::GameObject> mTemplate;
  std::vector<ItemPtr> mCacheList;
  int refreshListener_ = 0;
  int created_ = 0;
};

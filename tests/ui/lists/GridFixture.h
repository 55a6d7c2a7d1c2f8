#pragma once
// A grid list on the list fixture's screen: a 500 x 600 scroll view whose content hangs from its
// top-left corner, a VirtualScrollRectView with the given layout, an inactive cell template
// carrying a UIViewBase, and a recorder of every binding.
#include <memory>
#include <vector>

#include "ListFixture.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/lists/VirtualScrollRect.h"
#include "ui/lists/VirtualScrollRectItem.h"
#include "ui/lists/VirtualScrollRectView.h"

namespace lists_test {

using Arrangement = VirtualScrollRectView::Arrangement;

struct GridCell : VirtualScrollRectItem {
  void Init(UIViewBase* view) override { View = view; }
};
using CellPtr = std::shared_ptr<GridCell>;

// Opens the protected operations that tests drive directly.
template <class List>
class OpenGrid : public List {
 public:
  using List::List;
  using List::ShowItem;
};
using Grid = OpenGrid<VirtualScrollRect<GridCell>>;

class GridFixture : public ListFixture {
 protected:
  struct Layout {
    Arrangement movement = Arrangement::Vertical;
    int rowNum = 1;
    int viewCount = 6;
    engine::Vector2 cellSize{500, 100};
    engine::Vector2 cellSpace{0, 0};
  };

  // Builds the scroll view, the view component and the list; the list is not initialised.
  void MakeGrid(Layout layout) {
    auto* go = MakeBox("Grid", canvas_, {}, {500, 600});
    go->AddComponent<engine::Image>();
    content_ = MakeRect("Content", go, {0, 1}, {0, 1}, {}, {500, 0}, {0, 1})->rectTransform();
    scroll_ = go->AddComponent<engine::ScrollRect>();
    scroll_->content = content_;
    scroll_->movementType = engine::ScrollRect::MovementType::Unrestricted;
    scroll_->inertia = false;
    view_ = go->AddComponent<VirtualScrollRectView>();
    view_->_movement = layout.movement;
    view_->rowNum = layout.rowNum;
    view_->viewCount = layout.viewCount;
    view_->CellSize = layout.cellSize;
    view_->CellSpace = layout.cellSpace;
    if (!cellTemplate_) {
      cellTemplate_ = engine::GameObject::CreateWithRect("Cell");
      cellTemplate_->AddComponent<UIViewBase>();
      auto* rt = cellTemplate_->rectTransform();
      rt->SetAnchorMin({0, 1});
      rt->SetAnchorMax({0, 1});
      rt->SetPivot({0, 1});
      rt->SetSizeDelta(layout.cellSize);
      cellTemplate_->SetActive(false);
    }
    grid_ = std::make_unique<Grid>(view_, cellTemplate_);
  }
  // Initialises the list with the synchronous binder over `count_` items and runs a full update.
  void Start(Layout layout, bool resetPos = false) {
    MakeGrid(layout);
    grid_->Init(Grid::FreshScroll([this](CellPtr cell, int i) {
                  binds_.push_back({cell.get(), i});
                }),
                [this] { return count_; });
    grid_->UpdateData(resetPos);
  }
  // Moves the content and lets the scroll view report the change.
  void ScrollTo(engine::Vector2 at) {
    content_->SetAnchoredPosition(at);
    Frames(1);
  }
  std::vector<int> BoundIndices() const {
    std::vector<int> out;
    for (const auto& b : binds_) out.push_back(b.index);
    return out;
  }
  std::vector<int> ShownIndices() const { return grid_->GetCurShowItemIndexs(); }

  struct Bind {
    GridCell* cell;
    int index;
  };
  int count_ = 100;
  std::vector<Bind> binds_;
  engine::RectTransform* content_ = nullptr;
  engine::ScrollRect* scroll_ = nullptr;
  VirtualScrollRectView* view_ = nullptr;
  engine::GameObject* cellTemplate_ = nullptr;
  std::unique_ptr<Grid> grid_;
};

}  // namespace lists_test

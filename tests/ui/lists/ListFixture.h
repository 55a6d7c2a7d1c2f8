#pragma once
// A 400 x 400 screen with one list view of a given size in its middle, an inactive item template
// carrying a UIViewBase, and a recorder of every binding.
#include <memory>
#include <vector>

#include "core/view/UIViewBase.h"
#include "engine/ui/Image.h"
#include "support/UIFixture.h"
#include "ui/lists/SuperScrollRect.h"
#include "ui/lists/SuperScrollRectEx.h"
#include "ui/lists/SuperScrollView.h"

namespace lists_test {

using engine::Vector2;
using Layout = SuperScrollView::ItemLayoutType;

struct TestItem : SuperScrollItem {
  static inline int made = 0;
  int id = ++made;
};
using Item = std::shared_ptr<TestItem>;

// The plain full pass, step by step over every data index: the reference that the list's
// faster pass must match bind for bind.
template <class List>
class PlainPass : public List {
 public:
  using List::List;

 protected:
  void ResetCriticalItems() override {
    int first = -1, last = -1;
    for (int i = 0; i < this->dataCount; ++i) {
      const bool visible = this->IsVisible(i);
      auto& slot = this->managedItems[i];
      if (visible && slot.item)
        this->BindItem(slot.item, i);
      else if (!visible && slot.item)
        this->RecycleSlot(i);
      else if (visible)
        this->ShowItem(i);
      if (visible) {
        if (first < 0) first = i;
        last = i;
      }
    }
    this->shown_.clear();
    for (int i = 0; i < static_cast<int>(this->managedItems.size()); ++i)
      if (this->managedItems[i].item) this->shown_.push_back(i);
    if (this->dataCount == 0) this->ClearContentScrollSize();
    using C = typename List::CriticalItemType;
    this->criticalItemIndex[C::UpToHide] = first;
    this->criticalItemIndex[C::DownToHide] = last;
    this->criticalItemIndex[C::UpToShow] = std::max(first - 1, 0);
    this->criticalItemIndex[C::DownToShow] = std::min(last + 1, this->dataCount - 1);
  }
};

// Opens the protected operations that tests drive directly.
template <class List>
class Open : public List {
 public:
  using List::CheckDataCountChange;
  using List::DataIndexOf;
  using List::EnsureItemRect;
  using List::GetItemLocalRect;
  using List::InternalScrollTo;
  using List::IsVisible;
  using List::List;
};

class ListFixture : public testing_support::UIFixture {
 protected:
  ListFixture() : UIFixture(400, 400) {
    canvas_ = MakeCanvas();
    es_ = MakeEventSystem();
  }

  // A view of `size` centred on the screen, at `position` from the centre.
  SuperScrollView* MakeView(Vector2 size, Layout layout, Vector2 itemSize = {100, 50}, int poolSize = 4,
                            Vector2 position = {}) {
    auto* go = MakeBox("List", canvas_, position, size);
    go->AddComponent<engine::Image>();  // takes the pointer for drags
    auto* content = MakeRect("Content", go, {0, 1}, {0, 1}, {}, {0, 0}, {0, 1});
    if (!template_) {
      template_ = engine::GameObject::CreateWithRect("Item");
      template_->AddComponent<UIViewBase>();
      template_->SetActive(false);
    }
    auto* view = go->AddComponent<SuperScrollView>();
    view->content = content->rectTransform();
    view->itemTemplate = template_->rectTransform();
    view->layoutType = layout;
    view->defaultItemSize = itemSize;
    view->poolSize = poolSize;
    return view;
  }

  template <class List>
  void Feed(List& list, int& count, std::vector<int>& binds) {
    list.SetItemCountFunc([&count] { return count; });
    list.SetUpdateFunc(typename List::UpdateFunc([&binds](int i, Item) { binds.push_back(i); }));
  }

  static std::vector<int> Shown(const auto& list) {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(list.managedItems.size()); ++i)
      if (list.managedItems[i].item) out.push_back(i);
    return out;
  }
  static int ChildCount(engine::GameObject* go) { return go ? go->transform()->childCount() : 0; }

  engine::GameObject* canvas_;
  engine::EventSystem* es_;
  engine::GameObject* template_ = nullptr;
};

}  // namespace lists_test

#pragma once
// One cell view of the fixed-cell grid list: it wraps the cell's UIViewBase, knows the data index
// it shows and places itself when that index is set. A hidden cell is moved far to the left, never
// deactivated, so showing it again costs no activation.
#include <functional>

#include "core/view/UIViewBase.h"
#include "engine/base/Ptr.h"
#include "ui/lists/VirtualScrollRectView.h"

class VirtualScrollRectItem {
 public:
  // The index of a hidden cell.
  static constexpr int kHiddenIndex = -2;

  virtual ~VirtualScrollRectItem() = default;
  VirtualScrollRectItem(const VirtualScrollRectItem&) = delete;
  VirtualScrollRectItem& operator=(const VirtualScrollRectItem&) = delete;

  virtual void Init(UIViewBase* view) = 0;
  virtual int Index() const { return _index; }
  // Stores the index, then places the view where the list's layout puts that index.
  virtual void SetIndex(int value);
  // Runs and clears OnSetFalseDel, marks the cell hidden and moves it out of sight.
  void SetFalse();

  engine::Ptr<UIViewBase> View;
  std::function<void()> OnSetFalseDel;
  engine::Ptr<VirtualScrollRectView> Scroller;

 protected:
  VirtualScrollRectItem() = default;

 private:
  int _index = kHiddenIndex;
};

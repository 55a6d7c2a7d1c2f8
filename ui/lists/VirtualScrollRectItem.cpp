#include "ui/lists/VirtualScrollRectItem.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
void PlaceView(UIViewBase* view, engine::Vector3 position) {
  if (view) view->gameObject()->transform()->SetLocalPosition(position);
}
}  // namespace

void VirtualScrollRectItem::SetIndex(int value) {
  _index = value;
  if (VirtualScrollRectView* scroller = Scroller.get()) PlaceView(View.get(), scroller->GetPosition(value));
}

void VirtualScrollRectItem::SetFalse() {
  // Taken out first: the callback may set a new one for the next hide.
  if (std::function<void()> del = std::exchange(OnSetFalseDel, nullptr)) del();
  SetIndex(kHiddenIndex);
  PlaceView(View.get(), {-4000, 0, 0});
}

/*
 * Works out where a cell of the grid lies in the content from its data index. GetPosition takes
 * its divisor from CellsPerLine, which puts 1 in place of a zero or negative rowNum, so the index
 * is never divided by zero. ScrollView keeps the component it finds; a lookup that finds none is
 * repeated on the next call.
 */
#include "ui/lists/VirtualScrollRectView.h"

#include <string>

#include "core/log/TDebug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

ENGINE_REGISTER_COMPONENT(VirtualScrollRectView);

void VirtualScrollRectView::VisitFields(engine::FieldVisitor& v) {
  v.Field("TopPadding", TopPadding);
  v.Field("_movement", _movement);
  v.Field("cellPadiding", cellPadiding);
  v.Field("CellSize", CellSize);
  v.Field("viewCount", viewCount);
  v.Field("rowNum", rowNum);
  v.Field("CellSpace", CellSpace);
  v.Field("Scrollbar", Scrollbar);
  v.Field("ExpandViewPort", ExpandViewPort);
  v.Field("AtuoHideRow", AtuoHideRow);
  v.Field("AutoHide", AutoHide);
}

engine::ScrollRect* VirtualScrollRectView::ScrollView() {
  if (!scrollView_) scrollView_ = gameObject()->GetComponent<engine::ScrollRect>();
  return scrollView_.get();
}

int VirtualScrollRectView::CellsPerLine() {
  if (rowNum > 0) return rowNum;
  if (!rowNumLogged_) {
    rowNumLogged_ = true;
    TDebug::LogError("VirtualScrollRectView: rowNum " + std::to_string(rowNum) + " is not positive; using 1");
  }
  return 1;
}

// The quotient q is the line and the remainder m the place within it. With 3 cells per line, index
// 7 gives q 2 and m 1: a vertical list puts it at x = w, y = -TopPadding - 2h, a horizontal one at
// x = 2w, y = -h.
engine::Vector3 VirtualScrollRectView::GetPosition(int index) {
  const float w = CellSize.x + CellSpace.x;
  const float h = CellSize.y + CellSpace.y;
  const int perLine = CellsPerLine();
  const int q = index / perLine;
  const int m = index - q * perLine;
  switch (_movement) {
    case Arrangement::Vertical:
      return {w * static_cast<float>(m), -TopPadding - h * static_cast<float>(q), 0};
    case Arrangement::Horizontal:
      return {w * static_cast<float>(q), -h * static_cast<float>(m), 0};
  }
  return {0, 0, 0};
}

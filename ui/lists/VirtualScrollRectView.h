#pragma once
// The layout settings of a fixed-cell grid list, on the scroll view's scene object: arrangement,
// cell size and spacing, cells per line, lines shown and the optional scrollbar; it places a cell
// by its data index.
#include <string_view>

#include "engine/base/Ptr.h"
#include "engine/math/Vector.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Scrollbar.h"

class VirtualScrollRectView : public engine::MonoBehaviour {
 public:
  enum class Arrangement : int { Horizontal = 0, Vertical = 1 };

  std::string_view TypeName() const override { return "VirtualScrollRectView"; }
  void VisitFields(engine::FieldVisitor& v) override;

  // The scroll view on this scene object, looked up when none is stored.
  engine::ScrollRect* ScrollView();
  // Where cell `index` sits in the content (z is 0).
  engine::Vector3 GetPosition(int index);
  // `rowNum`, or 1 when it is not positive (an error is logged once): every division by the
  // cells per line goes through here.
  int CellsPerLine();

  float TopPadding = 0;
  Arrangement _movement = Arrangement::Vertical;
  int cellPadiding = 5;
  engine::Vector2 CellSize{500, 100};
  int viewCount = 6;
  int rowNum = 1;
  engine::Vector2 CellSpace{0, 0};
  engine::Ptr<engine::Scrollbar> Scrollbar;
  float ExpandViewPort = 0;
  int AtuoHideRow = 0;
  bool AutoHide = false;

 private:
  engine::Ptr<engine::ScrollRect> scrollView_;
  bool rowNumLogged_ = false;
};

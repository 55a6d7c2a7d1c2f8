#pragma once
// Lays its active children out in cells of one size, rows filled left to right from the top-left
// corner inside the padding, as many columns as fit.
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/layout/ILayoutGroup.h"
#include "engine/ui/layout/RectOffset.h"

namespace engine {

class GridLayoutGroup : public MonoBehaviour, public ILayoutGroup {
 public:
  std::string_view TypeName() const override { return "GridLayoutGroup"; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnRectTransformDimensionsChange() override { SetDirty(); }
  void OnTransformChildrenChanged() override { SetDirty(); }
  void SetDirty();

  Vector2 cellSize() const { return m_CellSize; }
  void SetCellSize(Vector2 v);
  Vector2 spacing() const { return m_Spacing; }
  void SetSpacing(Vector2 v);
  RectOffset padding;

  // Columns that fit the current width (at least one).
  int ColumnCount() const;
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

 private:
  void SetChildrenAlongAxis(int axis);
  Vector2 m_CellSize{100, 100};
  Vector2 m_Spacing{0, 0};
};

}  // namespace engine

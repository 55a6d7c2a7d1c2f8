/*
 * Places children in equal cells whose positions follow from the child's index alone. Sizes the
 * children report play no part; only the group's width, padding, cell size and spacing do. Setters
 * queue a rebuild when a value really changes.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/layout/LayoutComponents.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(GridLayoutGroup);

void GridLayoutGroup::VisitFields(FieldVisitor& v) {
  v.Field("m_Padding", padding);
  v.Field("m_CellSize", m_CellSize);
  v.Field("m_Spacing", m_Spacing);
}

void GridLayoutGroup::SetDirty() { layout_internal::MarkLayoutUnlessRebuilding(*this); }

void GridLayoutGroup::SetCellSize(Vector2 v) {
  if (v == m_CellSize) return;
  m_CellSize = v;
  SetDirty();
}

void GridLayoutGroup::SetSpacing(Vector2 v) {
  if (v == m_Spacing) return;
  m_Spacing = v;
  SetDirty();
}

int GridLayoutGroup::ColumnCount() const {
  const auto* rt = gameObject()->rectTransform();
  const float width = rt ? rt->rect().width : 0;
  const float step = m_CellSize.x + m_Spacing.x;
  // The last column has no spacing after it, so one spacing is added to the width: 320 wide, cells
  // of 100, spacing 10 and no padding give 330 / 110 = 3 columns. The 0.001 keeps a rounding error
  // from losing a column that fits exactly.
  const float fit = step > 0 ? std::floor((width - padding.horizontal() + m_Spacing.x + 0.001f) / step) : 1;
  // Converting a non-finite float to int is undefined, so that case is caught first; the callers
  // divide by the result, so it must be at least 1.
  return std::isfinite(fit) ? std::max(1, static_cast<int>(fit)) : 1;
}

void GridLayoutGroup::SetChildrenAlongAxis(int axis) {
  std::vector<RectTransform*> children;
  for (Transform* t : transform()->children()) {
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (rt && rt->gameObject()->activeInHierarchy() && !layout_internal::IgnoresLayout(rt)) children.push_back(rt);
  }
  const int columns = ColumnCount();
  for (std::size_t i = 0; i < children.size(); ++i) {
    // With 3 columns, child 4 lands in column 1, row 1.
    const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    if (axis == 0)
      children[i]->SetInsetAndSizeFromParentEdge(0, padding.left + column * (m_CellSize.x + m_Spacing.x), m_CellSize.x);
    else
      children[i]->SetInsetAndSizeFromParentEdge(2, padding.top + row * (m_CellSize.y + m_Spacing.y), m_CellSize.y);
  }
}

}  // namespace engine

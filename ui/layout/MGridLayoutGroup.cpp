/*
 * Arranges children in cells of one fixed size, starting from a chosen corner. Rebuild counts the
 * children, derives columns, rows and line length, and from these the size of the whole block. It
 * then fits the element to the block if asked, shifts the start for the alignment, and walks the
 * children cell by cell. The extent reached by that walk stays in m_WrapSize until the next
 * Rebuild.
 */
#include "ui/layout/MGridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

ENGINE_REGISTER_COMPONENT(MGridLayoutGroup);

namespace {
constexpr int kLeft = 0, kRight = 1, kTop = 2, kBottom = 3;

bool SamePadding(const engine::RectOffset& a, const engine::RectOffset& b) {
  return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

template <class T>
void SetIfChanged(T& field, const T& value) {
  if (!(field == value)) field = value;
}

// Whole cells of `cell` that fit `extent`, at least one (one when the quotient is not finite).
int CellsThatFit(float extent, float cell) {
  const float q = extent / cell;
  // A zero cell size makes the quotient infinite or NaN, which must not be converted to an int.
  if (!std::isfinite(q)) return 1;
  // An extent of 350 with cells of 100 gives 3; an extent of 50 gives 0, raised to 1 so that
  // CeilDiv never divides by zero.
  return std::max(1, static_cast<int>(std::floor(q)));
}

// Rounds up for a >= 0 and b > 0: 7 children in lines of 3 give (7 + 3 - 1) / 3 = 3 lines.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }
}  // namespace

void MGridLayoutGroup::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_Padding", m_Padding);
  v.Field("m_CellSize", m_CellSize);
  v.Field("m_Space", m_Space);
  v.Field("m_StartCorner", m_StartCorner);
  v.Field("m_Arrangement", m_Arrangement);
  v.Field("m_childAlignment", m_childAlignment);
  v.Field("m_FixedCount", m_FixedCount);
  v.Field("SortDisableChild", SortDisableChild);
  v.Field("IsContentSizeFitV", IsContentSizeFitV);
  v.Field("IsContentSizeFitH", IsContentSizeFitH);
}

void MGridLayoutGroup::SetPadding(const engine::RectOffset& v) {
  if (!SamePadding(m_Padding, v)) m_Padding = v;
}
void MGridLayoutGroup::SetCellSize(engine::Vector2 v) { SetIfChanged(m_CellSize, v); }
void MGridLayoutGroup::SetSpace(engine::Vector2 v) { SetIfChanged(m_Space, v); }
void MGridLayoutGroup::SetStartCorner(StartCorner v) { SetIfChanged(m_StartCorner, v); }
void MGridLayoutGroup::SetArrangement(Arrangement v) { SetIfChanged(m_Arrangement, v); }
void MGridLayoutGroup::SetChildAlignment(ChildAlignmentEnum v) { SetIfChanged(m_childAlignment, v); }
void MGridLayoutGroup::SetFixedCount(int v) { SetIfChanged(m_FixedCount, v); }

// Looked up on first use and then cached, so Rebuild depends on no start-up call.
engine::RectTransform* MGridLayoutGroup::rectTransform() {
  if (!m_RectTransform) m_RectTransform = gameObject()->rectTransform();
  return m_RectTransform.get();
}

void MGridLayoutGroup::Rebuild() {
  engine::RectTransform* rt = rectTransform();
  if (!rt) return;
  using C = StartCorner;
  const bool fromLeft = m_StartCorner == C::TopLeft || m_StartCorner == C::BottomLeft;
  const bool fromTop = m_StartCorner == C::TopLeft || m_StartCorner == C::TopRight;
  // Positions below are distances from these two edges, so they grow away from the starting corner
  // and need no sign change for right or bottom starts.
  const int hEdge = fromLeft ? kLeft : kRight, vEdge = fromTop ? kTop : kBottom;
  float x0 = static_cast<float>(fromLeft ? m_Padding.left : m_Padding.right);
  float y0 = static_cast<float>(fromTop ? m_Padding.top : m_Padding.bottom);
  m_WrapSize = {0, 0};

  const std::vector<engine::Transform*>& children = transform()->children();
  int n = static_cast<int>(children.size());
  // The count only feeds the block size, which matters for alignment and fitting alone; otherwise
  // hidden children may stay in it. With SortDisableChild they are counted because the walk gives
  // them cells too.
  if ((m_childAlignment != ChildAlignmentEnum::TopLeft || IsContentSizeFitH || IsContentSizeFitV) && !SortDisableChild)
    n = static_cast<int>(std::count_if(children.begin(), children.end(),
                                       [](engine::Transform* t) { return t->gameObject()->activeSelf(); }));

  int columns = 0, rows = 0;
  // Stays unlimited for the two single-line arrangements, so their walk never wraps.
  int perLine = std::numeric_limits<int>::max();
  const engine::Rect r = rt->rect();
  switch (m_Arrangement) {
    case Arrangement::HorizontalFlow:
      // A positive fixed count wins over the measured width. Without one, a width of 350, cells of
      // 100 and 7 children give 3 columns and 3 rows.
      perLine = m_FixedCount > 0 ? m_FixedCount : CellsThatFit(r.width, m_CellSize.x);
      columns = std::min(perLine, n);
      rows = CeilDiv(n, perLine);
      break;
    case Arrangement::VerticalFlow:
      perLine = m_FixedCount > 0 ? m_FixedCount : CellsThatFit(r.height, m_CellSize.y);
      rows = std::min(perLine, n);
      columns = CeilDiv(n, perLine);
      break;
    case Arrangement::Horizontal:
      columns = n;
      rows = 1;
      break;
    case Arrangement::Vertical:
      columns = 1;
      rows = n;
      break;
  }

  // A line of n cells has n - 1 gaps: 3 columns of 100 with a space of 10 make 320.
  const float blockW = columns * m_CellSize.x + (columns - 1) * m_Space.x;
  const float blockH = rows * m_CellSize.y + (rows - 1) * m_Space.y;
  if (IsContentSizeFitH || IsContentSizeFitV) {
    // Only the start-side paddings enter the fitted size.
    engine::Vector2 size = rt->sizeDelta();
    if (IsContentSizeFitH) size.x = std::max(x0 + blockW, 0.0f);
    if (IsContentSizeFitV) size.y = std::max(y0 + blockH, 0.0f);
    rt->SetSizeDelta(size);
  }

  // Right and bottom alignments centre the block; none moves it flush against the far side.
  const engine::Vector2 size = rt->sizeDelta();
  // Half the room left over, measured after any fitting: a width of 500 and a block of 320 shift
  // the start by 90. A block larger than the element gives a negative shift.
  const float dx = (size.x - blockW) / 2, dy = (size.y - blockH) / 2;
  using A = ChildAlignmentEnum;
  switch (m_childAlignment) {
    case A::TopLeft:
      break;
    case A::TopCenter:
    case A::TopRight:
      x0 += dx;
      break;
    case A::MiddleLeft:
    case A::BottomLeft:
      y0 += dy;
      break;
    case A::MiddleCenter:
    case A::MiddleRight:
    case A::BottomCenter:
    case A::BottomRight:
      x0 += dx;
      y0 += dy;
      break;
  }

  // From here on, main runs along a line and cross from one line to the next, so a single loop
  // serves both row and column arrangements.
  const bool mainIsX = m_Arrangement == Arrangement::HorizontalFlow || m_Arrangement == Arrangement::Horizontal;
  const float cellMain = mainIsX ? m_CellSize.x : m_CellSize.y, cellCross = mainIsX ? m_CellSize.y : m_CellSize.x;
  const float spaceMain = mainIsX ? m_Space.x : m_Space.y, spaceCross = mainIsX ? m_Space.y : m_Space.x;
  const float mainStart = mainIsX ? x0 : y0;
  float main = mainStart, cross = mainIsX ? y0 : x0;
  float wrapMain = 0, wrapCross = 0;
  int i = 0;
  // A copy: placing a child may run callbacks that reparent others.
  const std::vector<engine::Transform*> walk = children;
  for (engine::Transform* t : walk) {
    auto* child = dynamic_cast<engine::RectTransform*>(t);
    if (!child || (!child->gameObject()->activeSelf() && !SortDisableChild)) continue;
    // Checked before placing a child, not after, so a full last line does not open an empty one.
    if (i >= perLine) {
      i = 0;
      main = mainStart;
      cross += cellCross + spaceCross;
    }
    const float x = mainIsX ? main : cross, y = mainIsX ? cross : main;
    child->SetInsetAndSizeFromParentEdge(hEdge, x, m_CellSize.x);
    child->SetInsetAndSizeFromParentEdge(vEdge, y, m_CellSize.y);
    main += cellMain + spaceMain;
    // By now main is past the gap that follows the cell, so that gap is taken off again. The
    // maximum is kept because the last line may be shorter than the others.
    wrapMain = std::max(wrapMain, main - spaceMain);
    wrapCross = cross + cellCross;
    ++i;
  }
  m_WrapSize = mainIsX ? engine::Vector2{wrapMain, wrapCross} : engine::Vector2{wrapCross, wrapMain};
  // The starting side's padding is already part of x0 and y0; only the opposite side is added
  // here.
  m_WrapSize.x += static_cast<float>(fromLeft ? m_Padding.right : m_Padding.left);
  m_WrapSize.y += static_cast<float>(fromTop ? m_Padding.bottom : m_Padding.top);
}

/*
 * Measures and places children for both rows and columns. CalculateLayoutInputHorizontal collects
 * the children taking part and totals their widths; the vertical calculation reuses that list, so
 * it must come later. SetChildrenAlongAxis then reads the totals of its axis to share out the
 * group's actual size. On the main axis sizes add up, on the other axis the largest child counts.
 */
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/layout/LayoutComponents.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine {

using layout_internal::IgnoresLayout;
using layout_internal::MarkLayoutUnlessRebuilding;

namespace {

// 0 for the start edge, 0.5 centred, 1 for the end edge (left to right, top to bottom).
float AlignmentOnAxis(TextAnchor anchor, int axis) {
  // The anchor's value is read as row * 3 + column: 5 gives 5 % 3 = 2, so 1.0 horizontally, and 5
  // / 3 = 1, so 0.5 vertically.
  int a = static_cast<int>(anchor);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

int PaddingOnAxis(const RectOffset& padding, int axis) { return axis == 0 ? padding.horizontal() : padding.vertical(); }

}  // namespace

void HorizontalOrVerticalLayoutGroup::VisitFields(FieldVisitor& v) {
  v.Field("m_Padding", padding);
  v.Field("m_ChildAlignment", childAlignment);
  v.Field("m_Spacing", spacing);
  v.Field("m_ChildForceExpandWidth", childForceExpandWidth);
  v.Field("m_ChildForceExpandHeight", childForceExpandHeight);
  v.Field("m_ChildControlWidth", childControlWidth);
  v.Field("m_ChildControlHeight", childControlHeight);
}

void HorizontalOrVerticalLayoutGroup::SetDirty() { MarkLayoutUnlessRebuilding(*this); }

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  // The list is rebuilt here and nowhere else; the other passes only skip or drop children that
  // have died since.
  rectChildren_.clear();
  for (Transform* t : transform()->children()) {
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (rt && rt->gameObject()->activeInHierarchy() && !IgnoresLayout(rt)) rectChildren_.emplace_back(rt);
  }
  CalcAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  // A child whose size is not controlled counts with its current sizeDelta as both minimum and
  // preferred, so it never shrinks or grows.
  if (!control) {
    min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Forced expansion also applies to uncontrolled children: their slot grows, though they keep
  // their own size inside it.
  if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
  float pad = static_cast<float>(PaddingOnAxis(padding, axis));
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
  // True when the axis runs across the children: the vertical axis of a row or the horizontal axis
  // of a column.
  bool alongOtherAxis = vertical_ ^ (axis == 1);
  std::erase_if(rectChildren_, [](const Ptr<RectTransform>& child) { return !child; });
  for (RectTransform* child : rectChildren_) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + pad, totalMin);
      totalPreferred = std::max(preferred + pad, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // Each child added one spacing, but there is none after the last: three children of 50 with
  // spacing 10 add up to 180, less 10 is 170, plus padding.
  if (!alongOtherAxis && !rectChildren_.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  // Keeps preferred at or above minimum, which the interpolation in SetChildrenAlongAxis relies
  // on.
  totalPreferred_[axis] = std::max(totalMin, totalPreferred);
  totalMin_[axis] = totalMin;
  totalFlexible_[axis] = totalFlexible;
}

// Finds where content of the given size starts so that the leftover space follows the alignment.
// In a width of 200 with 10 padding on each side, content of 100 leaves 80; centred, it starts at
// 10 + 40 = 50. Content that is too large gives a negative surplus and, unless aligned to the
// start, begins before the padding edge.
float HorizontalOrVerticalLayoutGroup::GetStartOffset(int axis, float requiredWithoutPadding) const {
  float required = requiredWithoutPadding + PaddingOnAxis(padding, axis);
  Rect r = gameObject()->rectTransform()->rect();
  float available = axis == 0 ? r.width : r.height;
  float surplus = available - required;
  float alignment = AlignmentOnAxis(childAlignment, axis);
  return (axis == 0 ? padding.left : padding.top) + surplus * alignment;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  Rect r = gameObject()->rectTransform()->rect();
  float size = axis == 0 ? r.width : r.height;
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  float alignment = AlignmentOnAxis(childAlignment, axis);
  bool alongOtherAxis = vertical_ ^ (axis == 1);
  int edge = axis == 0 ? 0 : 2;  // left, top
  auto place = [&](RectTransform* child, float pos, float childSize) {
    if (control) {
      child->SetInsetAndSizeFromParentEdge(edge, pos, childSize);
    } else {
      // The child keeps its size and is aligned within its slot: 60 wide in a slot of 100,
      // centred, it moves in by 20.
      float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
      child->SetInsetAndSizeFromParentEdge(edge, pos + (childSize - own) * alignment, own);
    }
  };
  // Placing a child runs its resize callbacks, which may destroy other children or this group.
  const Ptr<HorizontalOrVerticalLayoutGroup> self(this);
  // Iterating over a local copy stays valid even if a callback destroys the group or changes
  // rectChildren_.
  const std::vector<Ptr<RectTransform>> children = rectChildren_;
  if (alongOtherAxis) {
    float inner = size - PaddingOnAxis(padding, axis);
    for (const Ptr<RectTransform>& ref : children) {
      RectTransform* child = ref.get();
      // Checked before every child, because the size and offset helpers below read this group's
      // members.
      if (!self) return;
      if (!child) continue;
      // Across the axis each child is sized on its own. With an inner size of 180, minimum 50 and
      // preferred 100, it gets 100, or 180 if it is flexible.
      float min, preferred, flexible;
      GetChildSizes(child, axis, min, preferred, flexible);
      // The upper bound may be below `min` (a child wider than the group): the minimum wins,
      // where std::clamp would be undefined.
      float required = Mathf::Clamp(inner, min, flexible > 0 ? size : std::max(min, preferred));
      place(child, GetStartOffset(axis, required), required);
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float multiplier = 0;
  // Space beyond the preferred total goes to the children by flexible weight, so 60 extra over
  // weights 1 and 2 becomes 20 and 40. If no child is flexible, the whole block is shifted by the
  // alignment instead.
  float surplus = size - totalPreferred_[axis];
  if (surplus > 0) {
    if (totalFlexible_[axis] == 0)
      pos = GetStartOffset(axis, totalPreferred_[axis] - PaddingOnAxis(padding, axis));
    else
      multiplier = surplus / totalFlexible_[axis];
  }
  // Below the preferred total, all children sit at the same fraction between minimum and
  // preferred: totals of 100 and 200 in a size of 150 give 0.5. Equal totals are skipped to avoid
  // dividing by zero; below the minimum total the fraction stays 0 and the children overflow.
  float lerp = 0;
  if (totalMin_[axis] != totalPreferred_[axis])
    lerp = std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
  for (const Ptr<RectTransform>& ref : children) {
    RectTransform* child = ref.get();
    if (!self) return;
    if (!child) continue;
    float min, preferred, flexible;
    GetChildSizes(child, axis, min, preferred, flexible);
    float childSize = min + (preferred - min) * lerp + flexible * multiplier;
    place(child, pos, childSize);
    // Advances by the slot, not by the child's own size, so an uncontrolled child still takes up
    // its whole share.
    pos += childSize + spacing;
  }
}

}  // namespace engine

/*
 * Computes sizes for UI rectangles and places children in rows or columns. A change climbs to the
 * outermost group of an unbroken chain, and that root is queued with CanvasUpdateRegistry. Rebuild
 * then makes four passes: sizes are gathered from the children up and applied from the parent
 * down, first for width and then for height. Groups keep their child list and totals between
 * passes, so the placing step depends on the calculation for the same axis. Callbacks may destroy
 * objects midway, so the walks hold weak references and test them again after each call out.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/loop/Player.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LayoutElement);
ENGINE_REGISTER_COMPONENT(ContentSizeFitter);
ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup);
ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup);

namespace {

// The enabled components of `rect`'s object that implement I. Each keeps a weak reference to
// its component: layout callbacks run over the list, and one may destroy another.
template <class I>
class EnabledList {
 public:
  // An inactive object gives an empty list, so to the callers it looks like one without such
  // components.
  explicit EnabledList(const RectTransform* rect) {
    if (!rect || !rect->gameObject()->activeInHierarchy()) return;
    for (const Ptr<Component>& c : rect->gameObject()->ComponentRefs()) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      // Components that are not Behaviours have no enabled state and are listed.
      if (b && !b->enabled()) continue;
      if (auto* i = dynamic_cast<I*>(c.get())) items_.push_back({c, i});
    }
  }
  bool empty() const { return items_.empty(); }
  // Calls `fn` on each listed component still alive.
  template <class F>
  void ForEachAlive(F&& fn) const {
    // The owner is tested right before its own call, since an earlier `fn` may have destroyed it.
    for (const Item& item : items_)
      if (item.owner) fn(*item.item);
  }

 private:
  struct Item {
    Ptr<Component> owner;
    // Points into `owner`, so it is usable only while `owner` is set.
    I* item;
  };
  std::vector<Item> items_;
};

template <class I>
EnabledList<I> EnabledOf(const RectTransform* rect) {
  return EnabledList<I>(rect);
}

bool HasLayoutGroup(const RectTransform* rect) { return !EnabledOf<ILayoutGroup>(rect).empty(); }

bool IgnoresLayout(const RectTransform* rect) {
  bool ignores = false;
  // One enabled ignorer that says yes is enough, whatever the others answer.
  EnabledOf<ILayoutIgnorer>(rect).ForEachAlive([&](ILayoutIgnorer& i) { ignores = ignores || i.ignoreLayout(); });
  return ignores;
}

// Weak copies: a child's layout callback may destroy or move its siblings.
std::vector<Ptr<RectTransform>> ChildrenOf(const RectTransform* rect) {
  std::vector<Ptr<RectTransform>> out;
  // A child without a RectTransform becomes a null entry, which the recursive passes skip through
  // their null check.
  for (Transform* child : rect->children()) out.emplace_back(dynamic_cast<RectTransform*>(child));
  return out;
}

void PerformCalculation(RectTransform* rect, const std::function<void(ILayoutElement&)>& action) {
  if (!rect) return;
  Ptr<RectTransform> alive(rect);
  // Collected before the children run. Should a child's callback destroy this object, the weak
  // entries turn empty and the last step calls nothing.
  auto elements = EnabledOf<ILayoutElement>(rect);
  // Children first, so that a group sees its children's sizes; only groups look inside.
  if (HasLayoutGroup(rect))
    for (const Ptr<RectTransform>& child : ChildrenOf(rect)) {
      if (!alive) return;
      PerformCalculation(child.get(), action);
    }
  elements.ForEachAlive(action);
}

// Works from the parent down, the reverse of PerformCalculation, because a child can only divide
// its space once its own size has been set.
void PerformControl(RectTransform* rect, const std::function<void(ILayoutController&)>& action) {
  if (!rect) return;
  Ptr<RectTransform> alive(rect);
  auto controllers = EnabledOf<ILayoutController>(rect);
  // Also ends the descent: controllers below an object that has none are not reached from here.
  if (controllers.empty()) return;
  // Controllers that size their own object go first, so that a group on the same object shares out
  // the final size.
  controllers.ForEachAlive([&](ILayoutController& c) {
    if (dynamic_cast<ILayoutSelfController*>(&c)) action(c);
  });
  controllers.ForEachAlive([&](ILayoutController& c) {
    if (!dynamic_cast<ILayoutSelfController*>(&c)) action(c);
  });
  // A controller may have destroyed `rect`, and ChildrenOf would read from it.
  if (!alive) return;
  for (const Ptr<RectTransform>& child : ChildrenOf(rect)) {
    if (!alive) return;
    PerformControl(child.get(), action);
  }
}

// Controllers resizing their own layout: a resize during the rebuild must not queue another pass.
void MarkLayoutUnlessRebuilding(const Behaviour& controller) {
  if (!controller.gameObject() || !controller.isActiveAndEnabled()) return;
  auto* reg = CanvasUpdateRegistry::Current();
  if (reg && reg->IsRebuildingLayout()) return;
  LayoutRebuilder::MarkLayoutForRebuild(controller.gameObject()->rectTransform());
}

// 0 for the start edge, 0.5 centred, 1 for the end edge (left to right, top to bottom).
float AlignmentOnAxis(TextAnchor anchor, int axis) {
  // Anchors count row by row, three to a row: 5 gives 5 % 3 = 2, so 1 across, and 5 / 3 = 1, so
  // 0.5 down, which is the middle right.
  int a = static_cast<int>(anchor);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

int PaddingOnAxis(const RectOffset& padding, int axis) { return axis == 0 ? padding.horizontal() : padding.vertical(); }

}  // namespace

// The highest priority wins, and the larger value breaks a tie. If priority 0 says 100 and two
// elements of priority 1 say 40 and 60, the result is 60. Negative values are skipped before
// priorities are compared, so an element without an opinion does not hide a lower one. A null rect
// yields 0, not the default.
float LayoutUtility::GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&),
                                       float defaultValue) {
  if (!rect) return 0;
  float value = defaultValue;
  int priority = std::numeric_limits<int>::min();
  EnabledOf<ILayoutElement>(rect).ForEachAlive([&](const ILayoutElement& e) {
    float v = property(e);
    if (v < 0) return;
    int p = e.layoutPriority();
    if (p > priority) {
      priority = p;
      value = v;
    } else if (p == priority && v > value) {
      value = v;
    }
  });
  return value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? GetLayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                   : GetLayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  float pref = axis == 0 ? GetLayoutProperty(
                               rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                         : GetLayoutProperty(
                               rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
  // Preferred never falls below the minimum: 30 preferred with a minimum of 50 gives 50. The
  // interpolation in SetChildrenAlongAxis counts on this order.
  return std::max(GetMinSize(rect, axis), pref);
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? GetLayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                   : GetLayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (!rect || !rect->gameObject()) return;
  RectTransform* root = rect;
  // Climbs only while the direct parent has an enabled group; a plain object in between ends the
  // chain, as its size does not follow from its children here.
  for (auto* parent = dynamic_cast<RectTransform*>(rect->parent()); parent && HasLayoutGroup(parent);
       parent = dynamic_cast<RectTransform*>(parent->parent()))
    root = parent;
  // With no group above and no controller on the object itself, a rebuild would have nothing to
  // place.
  if (root == rect && EnabledOf<ILayoutController>(root).empty()) return;
  CanvasUpdateRegistry::Get(rect->gameObject()->world().player()).RegisterLayoutForRebuild(root);
}

void LayoutRebuilder::Rebuild(RectTransform* root) {
  // Each pass may destroy the root through a layout callback; the later ones then have nothing to do.
  Ptr<RectTransform> alive(root);
  // Width is settled completely before heights are asked for, since a height may depend on it, as
  // with wrapped text.
  PerformCalculation(alive, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
  PerformControl(alive, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
  PerformCalculation(alive, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
  PerformControl(alive, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

// Starts at `rect` itself, without climbing to an outer group and without the queue.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) { Rebuild(rect); }

void LayoutElement::VisitFields(FieldVisitor& v) {
  v.Field("m_IgnoreLayout", m_IgnoreLayout);
  v.Field("m_MinWidth", m_MinWidth);
  v.Field("m_MinHeight", m_MinHeight);
  v.Field("m_PreferredWidth", m_PreferredWidth);
  v.Field("m_PreferredHeight", m_PreferredHeight);
  v.Field("m_FlexibleWidth", m_FlexibleWidth);
  v.Field("m_FlexibleHeight", m_FlexibleHeight);
  v.Field("m_LayoutPriority", m_LayoutPriority);
}

void LayoutElement::SetDirty() {
  // A disabled or inactive element is not listed by EnabledOf, so its changes need no layout pass.
  if (gameObject() && isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(gameObject()->rectTransform());
}

void ContentSizeFitter::VisitFields(FieldVisitor& v) {
  v.Field("m_HorizontalFit", horizontalFit);
  v.Field("m_VerticalFit", verticalFit);
}

void ContentSizeFitter::SetDirty() { MarkLayoutUnlessRebuilding(*this); }

// An unconstrained axis keeps its size. Otherwise the size comes from the layout elements on this
// same object, so their values for the axis must be up to date.
void ContentSizeFitter::HandleSelfFitting(int axis) {
  FitMode fit = axis == 0 ? horizontalFit : verticalFit;
  if (fit == FitMode::Unconstrained) return;
  RectTransform* rt = gameObject()->rectTransform();
  float size =
      fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(axis, size);
}

void RectOffset::VisitFields(FieldVisitor& v) {
  v.Field("m_Left", left);
  v.Field("m_Right", right);
  v.Field("m_Top", top);
  v.Field("m_Bottom", bottom);
}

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
  // The list is refilled only here and serves both axes, so the horizontal calculation has to come
  // before the vertical one.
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
  // A child whose size is not controlled reports its current sizeDelta as both minimum and
  // preferred.
  if (!control) {
    min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Applies to uncontrolled children too: their slot grows, while the child keeps its size and is
  // aligned inside it.
  if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
  float pad = static_cast<float>(PaddingOnAxis(padding, axis));
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
  // True for the axis across the stacking direction: width in a vertical group, height in a
  // horizontal one.
  bool alongOtherAxis = vertical_ ^ (axis == 1);
  // Children may have been destroyed since the horizontal pass filled the list.
  std::erase_if(rectChildren_, [](const Ptr<RectTransform>& child) { return !child; });
  for (RectTransform* child : rectChildren_) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, min, preferred, flexible);
    if (alongOtherAxis) {
      // Across the stack the largest child decides, along it the sizes add up. Minimums of 30 and
      // 50 with padding 20 and spacing 10 give 70 across and 110 along.
      totalMin = std::max(min + pad, totalMin);
      totalPreferred = std::max(preferred + pad, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop adds one spacing per child, but gaps lie only between children. An empty group keeps
  // just its padding.
  if (!alongOtherAxis && !rectChildren_.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred_[axis] = std::max(totalMin, totalPreferred);
  totalMin_[axis] = totalMin;
  totalFlexible_[axis] = totalFlexible;
}

float HorizontalOrVerticalLayoutGroup::GetStartOffset(int axis, float requiredWithoutPadding) const {
  float required = requiredWithoutPadding + PaddingOnAxis(padding, axis);
  Rect r = gameObject()->rectTransform()->rect();
  float available = axis == 0 ? r.width : r.height;
  // In a width of 300 with 10 of padding on each side and 180 required, the surplus is 100 and
  // centred content starts at 60. When the content is too large the surplus is negative, and
  // centring lets it spill over both ends.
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
      // The child keeps its own size within the slot: a slot of 100 at 20 with a child of 60,
      // centred, puts it at 40.
      float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
      child->SetInsetAndSizeFromParentEdge(edge, pos + (childSize - own) * alignment, own);
    }
  };
  // Placing a child runs its resize callbacks, which may destroy other children or this group.
  const Ptr<HorizontalOrVerticalLayoutGroup> self(this);
  // Iterating over a copy keeps the loop valid if a callback leads to rectChildren_ being
  // refilled.
  const std::vector<Ptr<RectTransform>> children = rectChildren_;
  if (alongOtherAxis) {
    // With a size of 100 and padding of 10, `inner` is 90. A child with minimum 20 and preferred
    // 50 gets 50, or 90 once it is flexible.
    float inner = size - PaddingOnAxis(padding, axis);
    for (const Ptr<RectTransform>& ref : children) {
      RectTransform* child = ref.get();
      if (!self) return;
      if (!child) continue;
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
  float surplus = size - totalPreferred_[axis];
  // Space beyond the preferred total goes to flexible children by weight: a surplus of 100 over
  // weights 1 and 3 gives 25 and 75. If none is flexible, the whole block is shifted by the
  // alignment.
  if (surplus > 0) {
    if (totalFlexible_[axis] == 0)
      pos = GetStartOffset(axis, totalPreferred_[axis] - PaddingOnAxis(padding, axis));
    else
      multiplier = surplus / totalFlexible_[axis];
  }
  // Between the two totals children grow evenly from minimum to preferred: totals of 100 and 200
  // in a size of 150 give 0.5. Below the minimum total it stays 0 and the children overflow. Equal
  // totals would divide by zero.
  float lerp = 0;
  if (totalMin_[axis] != totalPreferred_[axis])
    lerp = std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
  for (const Ptr<RectTransform>& ref : children) {
    RectTransform* child = ref.get();
    if (!self) return;
    if (!child) continue;
    float min, preferred, flexible;
    GetChildSizes(child, axis, min, preferred, flexible);
    // The flexible share only appears once the size exceeds the preferred total, when children
    // already have their full preferred size.
    float childSize = min + (preferred - min) * lerp + flexible * multiplier;
    place(child, pos, childSize);
    pos += childSize + spacing;
  }
}

}  // namespace engine

/*
 * Finds the topmost layout a change affects, queues it, and later runs it in four walks over the
 * tree: calculate, then control, first horizontally and then vertically. Calculation visits
 * children before parents, control visits parents before children. Callbacks run during these
 * walks can destroy objects, so the walks hold weak references and check them again after every
 * step that may call out.
 */
#include "engine/ui/layout/LayoutRebuilder.h"

#include <functional>
#include <vector>

#include "engine/loop/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/ILayoutSelfController.h"
#include "engine/ui/layout/LayoutComponents.h"

namespace engine {

using layout_internal::EnabledOf;
using layout_internal::HasLayoutGroup;

namespace {

// Weak copies: a child's layout callback may destroy or move its siblings.
std::vector<Ptr<RectTransform>> ChildrenOf(const RectTransform* rect) {
  std::vector<Ptr<RectTransform>> out;
  // A child without a RectTransform becomes a null entry, which both walks skip.
  for (Transform* child : rect->children()) out.emplace_back(dynamic_cast<RectTransform*>(child));
  return out;
}

void PerformCalculation(RectTransform* rect, const std::function<void(ILayoutElement&)>& action) {
  if (!rect) return;
  Ptr<RectTransform> alive(rect);
  // Collected before the children run, so the list may hold components that die meanwhile;
  // ForEachAlive passes over those.
  auto elements = EnabledOf<ILayoutElement>(rect);
  // Children first, so that a group sees its children's sizes; only groups look inside.
  if (HasLayoutGroup(rect))
    for (const Ptr<RectTransform>& child : ChildrenOf(rect)) {
      if (!alive) return;
      PerformCalculation(child.get(), action);
    }
  elements.ForEachAlive(action);
}

void PerformControl(RectTransform* rect, const std::function<void(ILayoutController&)>& action) {
  if (!rect) return;
  Ptr<RectTransform> alive(rect);
  auto controllers = EnabledOf<ILayoutController>(rect);
  // An object without an enabled controller ends the descent, so layouts further down need a
  // rebuild of their own.
  if (controllers.empty()) return;
  // Self controllers go first, so that a group on the same object divides the rectangle's new size
  // among its children.
  controllers.ForEachAlive([&](ILayoutController& c) {
    if (dynamic_cast<ILayoutSelfController*>(&c)) action(c);
  });
  controllers.ForEachAlive([&](ILayoutController& c) {
    if (!dynamic_cast<ILayoutSelfController*>(&c)) action(c);
  });
  if (!alive) return;
  for (const Ptr<RectTransform>& child : ChildrenOf(rect)) {
    if (!alive) return;
    PerformControl(child.get(), action);
  }
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (!rect || !rect->gameObject()) return;
  RectTransform* root = rect;
  // Climbs only through an unbroken chain of parents with layout groups: for an item in a column
  // inside a row, the row becomes the root, but a plain object in between stops the climb at the
  // column.
  for (auto* parent = dynamic_cast<RectTransform*>(rect->parent()); parent && HasLayoutGroup(parent);
       parent = dynamic_cast<RectTransform*>(parent->parent()))
    root = parent;
  // With neither a parent group nor a controller of its own, the rectangle has no layout to redo.
  if (root == rect && EnabledOf<ILayoutController>(root).empty()) return;
  CanvasUpdateRegistry::Get(rect->gameObject()->world().player()).RegisterLayoutForRebuild(root);
}

void LayoutRebuilder::Rebuild(RectTransform* root) {
  // Each pass may destroy the root through a layout callback; the later ones then have nothing to do.
  Ptr<RectTransform> alive(root);
  // The vertical walks come after widths are applied, so an element may derive its height from its
  // final width.
  PerformCalculation(alive, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
  PerformControl(alive, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
  PerformCalculation(alive, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
  PerformControl(alive, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

// Starts at the given rectangle without climbing to the layout's root and without using the queue.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) { Rebuild(rect); }

}  // namespace engine

/*
 * Splits the row's width among its elements in proportion to their weights. DoAwake stores the
 * width in mGridSize, and Layout then gives each element its inset and width and sends it there.
 * The insert queries compute the same shares with a candidate's weight added but move nothing, so
 * a drop can be previewed before RebuildWithInsertWeight opens the gap.
 */
#include "ui/layout/HoizontalWeightGridLayout.h"

#include <algorithm>
#include <string>

#include "engine/base/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

ENGINE_REGISTER_COMPONENT(HoizontalWeightGridLayout);

void HoizontalWeightGridLayout::DoAwake() {
  mRectTransform = gameObject()->rectTransform();
  engine::RectTransform* rt = mRectTransform.get();
  if (!rt) return;
  engine::Vector2 size = rt->sizeDelta();
  // Clamped to at least 1, so that a row without width still yields positive shares.
  size = {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
  rt->SetSizeDelta(size);
  rt->SetAnchorMin({0, 0.5f});
  rt->SetAnchorMax({0, 0.5f});
  mGridSize = size.x;
}

std::vector<WeightGridElement*> HoizontalWeightGridLayout::Elements() const {
  return gameObject()->GetComponentsInChildren<WeightGridElement>(false);
}

// Guards the divisions by the total: zero gives no finite share, and a negative sum would turn the
// sign of the widths.
bool HoizontalWeightGridLayout::UsableTotal(int total) {
  if (total > 0) return true;
  if (!mLoggedTotal)
    engine::Debug::LogWarning("HoizontalWeightGridLayout: weights sum to " + std::to_string(total) +
                              ", layout skipped");
  mLoggedTotal = true;
  return false;
}

void HoizontalWeightGridLayout::WarnUnlessPlacementHolds() {
  engine::RectTransform* rt = mRectTransform.get();
  if (!rt || mLoggedPlacement) return;
  // Targets are anchored positions measured from x = 0 of the row: that holds only for a row
  // with a pivot of (0, 0.5) and unstretched anchors.
  const bool stretched = rt->anchorMin() != rt->anchorMax();
  if (!stretched && rt->pivot() == engine::Vector2{0, 0.5f}) return;
  engine::Debug::LogWarning(
      "HoizontalWeightGridLayout: the row needs a pivot of (0, 0.5) and unstretched anchors; positions will be off");
  mLoggedPlacement = true;
}

void HoizontalWeightGridLayout::Layout(int total, bool useTween) {
  if (!UsableTotal(total)) return;
  WarnUnlessPlacementHolds();
  float inset = 0;
  for (WeightGridElement* e : Elements()) {
    // Weights 1, 2 and 1 in a row 400 wide give widths 100, 200 and 100 at insets 0, 100 and 300.
    const float width = mGridSize / static_cast<float>(total) * static_cast<float>(e->Weight);
    e->SetInsetAndSizeFromParentEdge(true, inset, width);
    // Has to follow the call above, which stores the target this one moves to.
    e->ApplyPosition(useTween, true);
    inset += width;
  }
}

namespace {
int SumOfWeights(const std::vector<WeightGridElement*>& elements) {
  int total = 0;
  for (const WeightGridElement* e : elements) total += e->Weight;
  return total;
}
}  // namespace

void HoizontalWeightGridLayout::Rebuild(bool useTween) { Layout(SumOfWeights(Elements()), useTween); }

void HoizontalWeightGridLayout::RebuildWithInsertWeight(int elementWeight) {
  // The extra weight raises the total but no element takes it up. Weights 1 and 1 in a row of 400,
  // with 2 to insert, get 100 each and leave 200 free.
  Layout(elementWeight + SumOfWeights(Elements()), true);
}

engine::Vector3 HoizontalWeightGridLayout::GetInsertToLastPos(int elementWeight) {
  const int total = elementWeight + SumOfWeights(Elements());
  if (!UsableTotal(total)) return {};
  return {mGridSize - (mGridSize / static_cast<float>(total) * static_cast<float>(elementWeight)) / 2, 0, 0};
}

engine::Vector3 HoizontalWeightGridLayout::GetInsertElementPosition(engine::RectTransform* element, int elementWeight,
                                                                    int& insertIndex) {
  const std::vector<WeightGridElement*> elements = Elements();
  // Set before the checks, so the early returns report index 0.
  insertIndex = 0;
  const int total = elementWeight + SumOfWeights(elements);
  if (!element || !UsableTotal(total)) return {};
  const float share = mGridSize / static_cast<float>(total);
  const float w = share * static_cast<float>(elementWeight);
  const engine::Vector3 local = engine::RectTransformUtility::WorldToLocalPoint(transform(), element->position());
  // The left edge of the dragged element, as if it already had the width of its slot.
  const float p = local.x - w * element->pivot().x;
  if (p < 0) return {w / 2, 0, 0};
  float left = 0;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const float d = share * static_cast<float>(elements[i]->Weight);
    // The slot goes before the first element whose middle is not left of that edge. With weights 1
    // and 1 plus 2 to insert in 400, an edge at 120 passes the middle at 50 and stops at 150:
    // index 1, centre 100 + 200 / 2 = 200.
    if (left + d / 2 >= p) {
      insertIndex = static_cast<int>(i);
      return {left + w / 2, 0, 0};
    }
    left += d;
  }
  insertIndex = static_cast<int>(elements.size());
  return {mGridSize - w / 2, 0, 0};
}

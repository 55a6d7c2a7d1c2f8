/*
 * Declares the shared base of the row and column groups, which differ only in the flag passed to
 * the constructor. As a layout element it reports totals cached by the calculation passes, so a
 * parent group can measure it like any other child; as a controller it uses the same totals to
 * place its own children. The cached totals are therefore only as fresh as the latest calculation
 * on that axis.
 */
#pragma once
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/ILayoutGroup.h"
#include "engine/ui/layout/RectOffset.h"

namespace engine {

// Lays children out in a row or a column; also a layout element whose sizes are its children's.
class HorizontalOrVerticalLayoutGroup : public MonoBehaviour, public ILayoutElement, public ILayoutGroup {
 public:
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnRectTransformDimensionsChange() override { SetDirty(); }
  void OnTransformChildrenChanged() override { SetDirty(); }
  void SetDirty();

  // Must run before the vertical calculation, since it also refreshes the list of children.
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  float spacing = 0;
  // Raises each child's flexible size on that axis to at least 1, so children share any surplus.
  bool childForceExpandWidth = true, childForceExpandHeight = true;
  // When false, children keep their sizeDelta on that axis and are only positioned.
  bool childControlWidth = true, childControlHeight = true;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  void CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);
  void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Weak: layout callbacks between the passes may destroy children listed in an earlier one.
  std::vector<Ptr<RectTransform>> rectChildren_;
  // Index 0 is horizontal, 1 vertical. Minimum and preferred include the padding and, along the
  // main axis, the spacing; flexible is a sum of weights there and the largest weight across it.
  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
  // True for a column, false for a row.
  bool vertical_;
};

}  // namespace engine

#pragma once
// A horizontal row that gives each element a share of its width by weight, previews where a
// dragged element would be inserted and slides elements into place.
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"
#include "ui/layout/WeightGridElement.h"

class HoizontalWeightGridLayout : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "HoizontalWeightGridLayout"; }
  void Awake() override { DoAwake(); }

  void DoAwake();
  void Rebuild(bool useTween = true);
  // Leaves a gap of `elementWeight`'s share free at the right end (always sliding).
  void RebuildWithInsertWeight(int elementWeight);
  // The centre of a slot of that weight at the right end.
  engine::Vector3 GetInsertToLastPos(int elementWeight);
  // Where the dragged `element` would go, and at which index.
  engine::Vector3 GetInsertElementPosition(engine::RectTransform* element, int elementWeight, int& insertIndex);

  float mGridSize = 0;

 private:
  std::vector<WeightGridElement*> Elements() const;
  // False (and one log line per row) when the weights leave no finite widths.
  bool UsableTotal(int total);
  void WarnUnlessPlacementHolds();
  void Layout(int total, bool useTween);

  engine::Ptr<engine::RectTransform> mRectTransform;
  bool mLoggedTotal = false;
  bool mLoggedPlacement = false;
};

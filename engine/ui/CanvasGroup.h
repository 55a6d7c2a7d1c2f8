#pragma once
// Fades a subtree and gates its input: alpha, interaction and raycast blocking.
#include <string_view>

#include "engine/scene/MonoBehaviour.h"

namespace engine {

class CanvasGroup : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "CanvasGroup"; }
  void VisitFields(FieldVisitor& v) override;

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Product of the alphas of the groups on `t` and its ancestors (stopping after a group that
  // ignores its parents).
  static float CombinedAlpha(const Transform* t);
  static bool GroupsAllowInteraction(const Transform* t);
  static bool GroupsBlockRaycasts(const Transform* t);
};

}  // namespace engine

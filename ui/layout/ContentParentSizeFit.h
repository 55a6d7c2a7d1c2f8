#pragma once
// Sizes its element along one axis from the cells of a grid layout elsewhere.
#include <string_view>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"

class ContentParentSizeFit : public engine::MonoBehaviour {
 public:
  enum class LayoutType { Vertical = 0, Horizontal = 1 };

  std::string_view TypeName() const override { return "ContentParentSizeFit"; }
  void VisitFields(engine::FieldVisitor& v) override;

  void ResetSize();

  LayoutType SortType = LayoutType::Vertical;
  float OriginValue = 0;
  float Offset = 0;
  // The element carrying the grid layout to follow.
  engine::Ptr<engine::RectTransform> ListenerTrans;

 private:
  engine::Ptr<engine::RectTransform> Trans;
};

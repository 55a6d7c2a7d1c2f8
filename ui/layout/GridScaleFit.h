#pragma once
// Scales its element with the width of another: scale 1 at `OriginalWidth`.
#include <string_view>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"

class GridScaleFit : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "GridScaleFit"; }
  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  engine::Ptr<engine::RectTransform> TargetRect;
  float OriginalWidth = 0;
  engine::Ptr<engine::RectTransform> m_Rect;
};

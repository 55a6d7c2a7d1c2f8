#pragma once
// A cubic curve between two UI elements; two more elements are moved onto the control points
// it uses, so they can be dragged about in the editor.
#include <string_view>

#include "engine/base/Ptr.h"
#include "engine/math/Color.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/lines/UILineDrawer.h"

class BezierTest : public engine::MaskableGraphic {
 public:
  std::string_view TypeName() const override { return "BezierTest"; }
  void VisitFields(engine::FieldVisitor& v) override;

  bool Draw = false;  // not read by the graphic
  engine::Ptr<engine::RectTransform> StartPos;
  engine::Ptr<engine::RectTransform> EndPos;
  engine::Ptr<engine::RectTransform> Ctrl1;
  engine::Ptr<engine::RectTransform> Ctrl2;
  float Smoothness = 1;
  float LineWidth = 20;
  engine::UICurveDirection Direction = engine::UICurveDirection::YAxis;
  float mid = 5;
  engine::Color Color = engine::Color::white();
  float xOffset = 0;
  bool IsV = true;

  void SetLineDrawer(const engine::UILineDrawer* drawer) {
    drawer_ = drawer ? drawer : &engine::UILineDrawer::Default();
  }

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  const engine::UILineDrawer* drawer_ = &engine::UILineDrawer::Default();
  bool loggedMissing_ = false;
};

#pragma once
// A line between two points the logic modules set, in the graphic's local space: an S-shaped
// cubic curve, or a straight line when the ends are vertically aligned.
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/lines/UILineDrawer.h"

class ConnectLine : public engine::MaskableGraphic {
 public:
  enum class ELineType { TopToDown = 0, LeftToRight = 1 };

  std::string_view TypeName() const override { return "ConnectLine"; }
  void VisitFields(engine::FieldVisitor& v) override;

  float Smoothness = 14;
  float LineWidth = 5;
  engine::UICurveDirection Direction = engine::UICurveDirection::YAxis;
  float mid = 2.71f;
  ELineType Type = ELineType::TopToDown;

  // Stores both points and marks the mesh dirty, unless both are within 1e-10 (squared) of the
  // stored ones.
  void Draw(engine::Vector3 startPos, engine::Vector3 endPos);
  engine::Vector3 startPos() const { return mStartPos; }
  engine::Vector3 endPos() const { return mEndPos; }

  // The drawing library used; the library's own unless a test hands in another (not owned).
  void SetLineDrawer(const engine::UILineDrawer* drawer) {
    drawer_ = drawer ? drawer : &engine::UILineDrawer::Default();
  }

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  engine::Vector3 mStartPos{0, 0, 0};
  engine::Vector3 mEndPos{0, 0, 0};
  const engine::UILineDrawer* drawer_ = &engine::UILineDrawer::Default();
};

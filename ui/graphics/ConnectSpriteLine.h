#pragma once
// A sprite-textured S-shaped cubic curve between two points, in the graphic's local space.
#include <memory>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/lines/UILineDrawer.h"

class ConnectSpriteLine : public engine::MaskableGraphic {
 public:
  enum class ELineType { TopToDown = 0, LeftToRight = 1 };

  std::string_view TypeName() const override { return "ConnectSpriteLine"; }
  void VisitFields(engine::FieldVisitor& v) override;

  std::shared_ptr<engine::Sprite> mSprite;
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

  // The sprite's texture, else the material's, else white.
  std::shared_ptr<engine::Texture> mainTexture() const override;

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

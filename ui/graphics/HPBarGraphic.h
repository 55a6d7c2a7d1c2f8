#pragma once
// A hit-point bar as one UI mesh: nine-sliced background, the bar clipped to the fill amount in
// one of four directions, a shield overlay that continues the bar or covers its far end, and a
// number in sprite digits from a NumSpriteAtlas. All sprites lie on one texture.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/MaskableGraphic.h"
#include "ui/graphics/NumSpriteAtlas.h"

class HPBarGraphic : public engine::MaskableGraphic {
 public:
  enum class FillDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  std::string_view TypeName() const override { return "HPBarGraphic"; }
  void VisitFields(engine::FieldVisitor& v) override;

  // "Sprites"
  std::shared_ptr<engine::Sprite> backgroundSprite;
  std::shared_ptr<engine::Sprite> barSprite;
  std::shared_ptr<engine::Sprite> shieldSprite;
  std::shared_ptr<NumSpriteAtlas> numSpriteAtlas;
  // "HP"
  engine::Color barColor{1, 0, 0, 1};
  FillDirection fillDirection = FillDirection::LeftToRight;
  engine::Vector2 barOffset{0, 0};
  engine::Vector2 barSizeOffset{0, 0};
  // "Shield"
  engine::Color shieldColor{0, 1, 1, 1};
  engine::Vector2 shieldOffset{2.3f, 0};
  engine::Vector2 shieldSizeOffset{0, 0};
  float widthScale = 1;
  // "Text"
  engine::Color numberColor{1, 1, 1, 1};
  engine::Vector2 digitSize{30, 40};  // only y, the digit height, is used
  float digitSpacing = 0;
  engine::Vector2 digitOffset{0, 0};

  float fillAmount() const { return mFillAmount; }
  // NaN stores 0. Marks the vertices dirty only on a change.
  void SetFillAmount(float value);
  float shieldPct() const { return mShieldPct; }
  void SetShieldPct(float value);
  const std::string& text() const { return mText; }
  void SetText(std::string value);

  // Background's texture, else the bar's, else the shield's, else white.
  std::shared_ptr<engine::Texture> mainTexture() const override;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  void AddBar(engine::VertexHelper& vh, engine::Rect r);
  void AddShield(engine::VertexHelper& vh, engine::Rect r);
  void AddNumber(engine::VertexHelper& vh, engine::Rect r);
  float CharWidth(char16_t c, const engine::Sprite& sprite);

  float mFillAmount = 0;
  float mShieldPct = 0;
  std::string mText;
  std::unordered_map<char16_t, float> mCharWidths;
  // What mCharWidths was measured with: a new atlas or digit height measures afresh. Weak, so
  // that a new atlas at a freed one's address still counts as new.
  std::weak_ptr<NumSpriteAtlas> widthsAtlas_;
  float widthsDigitHeight_ = 0;
};

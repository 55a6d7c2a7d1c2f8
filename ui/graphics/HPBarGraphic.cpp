/*
 * Draws a whole health bar as one mesh: background, bar, shield and a centred number made of digit
 * sprites. The setters store a value and request a rebuild only when it changed; OnPopulateMesh
 * then adds the parts back to front. AddBar and AddShield both place their quads by the fill
 * direction and fill amount, so the shield continues where the bar ends. AddNumber measures the
 * digits first and draws them second, with widths cached by CharWidth.
 */
#include "ui/graphics/HPBarGraphic.h"

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/TextGenerator.h"
#include "ui/graphics/SlicedQuads.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(HPBarGraphic);

namespace {

// NaN never equals itself, so without this a setter given NaN would request a rebuild on every
// call.
float NotNaN(float v) { return std::isnan(v) ? 0.0f : v; }

}  // namespace

void HPBarGraphic::VisitFields(FieldVisitor& v) {
  MaskableGraphic::VisitFields(v);
  v.Field("backgroundSprite", backgroundSprite);
  v.Field("barSprite", barSprite);
  v.Field("shieldSprite", shieldSprite);
  v.Field("numSpriteAtlas", numSpriteAtlas);
  v.Field("barColor", barColor);
  v.Field("fillDirection", fillDirection);
  v.Field("barOffset", barOffset);
  v.Field("barSizeOffset", barSizeOffset);
  v.Field("shieldColor", shieldColor);
  v.Field("shieldOffset", shieldOffset);
  v.Field("shieldSizeOffset", shieldSizeOffset);
  v.Field("widthScale", widthScale);
  v.Field("mText", mText);
  v.Field("numberColor", numberColor);
  v.Field("digitSize", digitSize);
  v.Field("digitSpacing", digitSpacing);
  v.Field("digitOffset", digitOffset);
}

void HPBarGraphic::SetFillAmount(float value) {
  value = NotNaN(value);
  if (mFillAmount == value) return;
  mFillAmount = value;
  SetVerticesDirty();
}

void HPBarGraphic::SetShieldPct(float value) {
  value = NotNaN(value);
  if (mShieldPct == value) return;
  mShieldPct = value;
  SetVerticesDirty();
}

void HPBarGraphic::SetText(std::string value) {
  if (mText == value) return;
  mText = std::move(value);
  SetVerticesDirty();
}

// One texture serves the whole mesh, taken from the first sprite that has one. The digit atlas is
// not consulted, so digits and the other sprites need to lie in that same texture.
std::shared_ptr<Texture> HPBarGraphic::mainTexture() const {
  for (const auto* s : {&backgroundSprite, &barSprite, &shieldSprite})
    if (*s && (*s)->texture()) return (*s)->texture();
  return Texture2D::whiteTexture();
}

void HPBarGraphic::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  const Rect r = GetPixelAdjustedRect();
  // The order of these calls is the drawing order: later parts cover earlier ones.
  if (backgroundSprite) sliced_quads::AddSliced(vh, r, *backgroundSprite, m_Color);
  if (barSprite && mFillAmount > 0) AddBar(vh, r);
  if (shieldSprite) AddShield(vh, r);
  AddNumber(vh, r);
}

void HPBarGraphic::AddBar(VertexHelper& vh, Rect r) {
  const float f = Mathf::Clamp01(mFillAmount);
  // Setters accept values above 1; the clamped amount is stored back here.
  mFillAmount = f;
  // Half the size offset is taken off the corner, so the bar grows evenly on both sides: width 100
  // with offset 10 spans -5 to 105.
  Rect bar{r.xMin() + barOffset.x - barSizeOffset.x / 2, r.yMin() + barOffset.y - barSizeOffset.y / 2,
           r.width + barSizeOffset.x, r.height + barSizeOffset.y};
  // The far-end shifts use the graphic rectangle's size, not the grown bar's.
  switch (fillDirection) {
    case FillDirection::LeftToRight:
      bar.width *= f;
      break;
    case FillDirection::RightToLeft:
      // Keeps the right end fixed: width 100 at fill 0.25 moves x by 75 and leaves a width of 25.
      bar.x += r.width * (1 - f);
      bar.width *= f;
      break;
    case FillDirection::BottomToTop:
      bar.height *= f;
      break;
    case FillDirection::TopToBottom:
      bar.y += r.height * (1 - f);
      bar.height *= f;
      break;
  }
  sliced_quads::AddSliced(vh, bar, *barSprite, barColor);
}

void HPBarGraphic::AddShield(VertexHelper& vh, Rect r) {
  if (!(mShieldPct > 0)) return;
  const float s = Mathf::Clamp01(mShieldPct);
  mShieldPct = s;
  // Clamped again because AddBar does not run without a bar sprite or with an empty fill.
  const float f = Mathf::Clamp01(mFillAmount);
  // The shield's full length for horizontal bars, but its thickness for vertical ones.
  const float h = r.width * widthScale;
  const bool full = s >= 1;
  // True when bar and shield together reach the full length; the shield is then pushed back to end
  // at the bar's far end.
  const bool over = s + f >= 1;
  float x = r.xMin() + shieldOffset.x - shieldSizeOffset.x / 2;
  float y = r.yMin() + shieldOffset.y - shieldSizeOffset.y / 2;
  float width = r.width + shieldSizeOffset.x;
  float height = r.height + shieldSizeOffset.y;
  switch (fillDirection) {
    case FillDirection::LeftToRight:
    case FillDirection::RightToLeft:
      width = s * h + shieldSizeOffset.x;
      height = r.height + shieldSizeOffset.y;
      if (fillDirection == FillDirection::LeftToRight) {
        // With length 100 and no offsets, fill 0.5 and shield 0.25 span 50 to 75. Fill 0.9 leaves
        // too little room, so the shield spans 75 to 100 and overlaps the bar.
        if (!full) x = r.xMin() + (over ? (1 - s) * h : f * h) + shieldOffset.x - shieldSizeOffset.x / 2;
      } else if (full) {
        x = r.xMax() - width + shieldOffset.x;
      } else if (!over) {
        // Mirrored: fill 0.5 and shield 0.25 of 100 span 25 to 50. In the overlapping case x keeps
        // the left-edge value set before the switch.
        x = r.xMax() - f * h - width + shieldOffset.x;
      }
      break;
    case FillDirection::BottomToTop:
    case FillDirection::TopToBottom:
      // Length follows the unscaled height here; widthScale affects only the thickness.
      height = s * r.height + shieldSizeOffset.y;
      width = h + shieldSizeOffset.x;
      if (fillDirection == FillDirection::BottomToTop) {
        if (!full)
          y = (over ? r.yMin() + r.height * (1 - s) : r.yMin() + r.height * f) + shieldOffset.y -
              shieldSizeOffset.y / 2;
      } else if (full) {
        y = r.yMax() - height + shieldOffset.y;
      } else if (!over) {
        y = r.yMax() - r.height * f - height + shieldOffset.y;
      }
      break;
  }
  sliced_quads::AddSliced(vh, {x, y, width, height}, *shieldSprite, shieldColor);
}

float HPBarGraphic::CharWidth(char16_t c, const Sprite& sprite) {
  if (auto it = mCharWidths.find(c); it != mCharWidths.end()) return it->second;
  // Keeps the sprite's proportions: a 30 by 40 sprite at digit height 20 is 15 wide. The caller
  // has already ruled out a zero sprite height.
  const float w = digitSize.y * sprite.rect().width / sprite.rect().height;
  mCharWidths.emplace(c, w);
  return w;
}

void HPBarGraphic::AddNumber(VertexHelper& vh, Rect r) {
  if (!numSpriteAtlas || mText.empty()) return;
  // Compares ownership rather than addresses, so a new atlas is not taken for the old one. Cached
  // widths hold for one atlas and one digit height, and a change in either clears them.
  const bool sameAtlas = !widthsAtlas_.owner_before(numSpriteAtlas) && !numSpriteAtlas.owner_before(widthsAtlas_);
  if (!sameAtlas || widthsDigitHeight_ != digitSize.y) {
    mCharWidths.clear();
    widthsAtlas_ = numSpriteAtlas;
    widthsDigitHeight_ = digitSize.y;
  }
  struct Digit {
    const Sprite* sprite;
    float width;
  };
  const std::u16string chars = TextGenerator::ToUtf16(mText);
  std::vector<Digit> digits;
  digits.reserve(chars.size());
  float total = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    std::shared_ptr<Sprite> sprite;
    // The lookup logs a miss; the drawing pass below reuses what it found, so once per pass.
    if (!numSpriteAtlas->TryGetSprite(chars[i], sprite, true) || !sprite) continue;
    // A sprite of no height has no width either: it draws nothing rather than NaN corners.
    if (!(sprite->rect().height > 0)) continue;
    const float w = CharWidth(chars[i], *sprite);
    digits.push_back({sprite.get(), w});
    total += w;
    if (i + 1 < chars.size()) total += digitSpacing;
  }
  // Three digits 10 wide with spacing 2 total 34, so drawing starts 17 left of the centre.
  float x = r.xMin() + r.width / 2 - total / 2 + digitOffset.x;
  const float y = r.yMin() + r.height / 2 - digitSize.y / 2 + digitOffset.y;
  for (const Digit& d : digits) {
    sliced_quads::AddSimple(vh, {x, y, d.width, digitSize.y}, *d.sprite, numberColor);
    x += d.width + digitSpacing;
  }
}

/*
 * Maps a screen point to one texture pixel and compares that pixel's alpha with the threshold. The
 * point goes from screen to the rectangle's local space, then to sprite pixels measured from the
 * centre, then to texture pixels. PixelIndex turns each axis into an index or reports a miss.
 */
#include "ui/graphics/AlphaTestRaycasterImage.h"

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransformUtility.h"

static const bool kAlphaTestRaycasterImageRegistered =
    engine::ComponentRegistry::Register<AlphaTestRaycasterImage>("AlphaTestRaycasterImage", {"Image"});

namespace {

// The pixel index for a coordinate, rounded half to even; false when it falls outside
// [first, end), so that a point never reads a neighbouring atlas sprite or past the texture.
bool PixelIndex(float coordinate, float first, float end, int& index) {
  // NaN would pass both range comparisons below, so it has to be stopped here.
  if (!std::isfinite(coordinate)) return false;
  // With a range of 0 to 64, 63.5 rounds to 64 and misses, while -0.5 rounds to zero and hits
  // pixel 0.
  const float rounded = std::nearbyint(coordinate);
  if (rounded < first || rounded >= end) return false;
  index = engine::Mathf::RoundToInt(rounded);
  return true;
}

}  // namespace

bool AlphaTestRaycasterImage::IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) {
  const auto& s = sprite();
  if (!s) return true;
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera,
                                                                        local))
    return false;
  const engine::Rect r = GetPixelAdjustedRect();
  // Keeps the divisions below from dividing by zero; the negated form also turns away NaN sizes.
  if (!(r.width > 0 && r.height > 0)) return false;
  const engine::Rect spriteRect = s->rect();
  const engine::Rect textureRect = s->textureRect();
  // Measured from the rectangle's centre, so that pivots off the centre map the same way.
  const engine::Vector2 centred{local.x - r.center().x, local.y - r.center().y};
  // A rectangle 200 wide showing a sprite 100 wide puts a point 50 right of the centre at 25
  // sprite pixels.
  const float scaledX = centred.x * (spriteRect.width / r.width);
  const float scaledY = centred.y * (spriteRect.height / r.height);
  const engine::Texture2D* texture = s->texture().get();
  if (!texture) return true;
  const float xEnd = std::fmin(textureRect.xMax(), static_cast<float>(texture->width()));
  const float yEnd = std::fmin(textureRect.yMax(), static_cast<float>(texture->height()));
  int x = 0, y = 0;
  // Half the sprite size moves the origin from centre to corner: 50 + 32 + 25 = 107 for a sprite
  // 100 wide whose texture part starts at 32.
  if (!PixelIndex(spriteRect.width / 2 + textureRect.xMin() + scaledX, std::fmax(textureRect.xMin(), 0.0f), xEnd, x) ||
      !PixelIndex(spriteRect.height / 2 + textureRect.yMin() + scaledY, std::fmax(textureRect.yMin(), 0.0f), yEnd, y))
    return false;
  // Comes after the range test, so points outside the sprite's part miss even when the texture is
  // unreadable.
  if (!texture->isReadable()) {
    if (!unreadableLogged_)
      engine::Debug::LogError("AlphaTestRaycasterImage: texture '" + texture->name() + "' of '" + name() +
                              "' is not readable; every point hits");
    unreadableLogged_ = true;
    return true;
  }
  // Strict: at threshold 0 a fully transparent pixel still misses.
  return texture->GetPixel(x, y).a > alphaHitTestMinimumThreshold;
}

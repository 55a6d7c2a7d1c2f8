/*
 * Checks and builds sprites, then derives their local bounds and texture coordinates. Create()
 * turns the pivot into pixels and records whether the sprite is packed, meaning that its pixels
 * sit in a textureRect that differs from the logical rect or is offset within it. bounds() works
 * from the logical rect, the UV methods from textureRect, and padding() links the two. Those
 * methods rely on Create() having refused a null texture and a non-positive pixelsPerUnit.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Debug.h"

namespace engine {
namespace {

// Edges may touch the texture's border and a zero-sized rect passes; NaN and infinity do not.
bool RectInside(Rect r, float width, float height) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height) && r.x >= 0 &&
         r.y >= 0 && r.width >= 0 && r.height >= 0 && r.xMax() <= width && r.yMax() <= height;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
  return Create(std::move(texture), rect, pivot, pixelsPerUnit, border, Packing{rect, {0, 0}});
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border, const Packing& packing) {
  if (!texture) {
    Debug::LogError("Sprite.Create: texture is null");
    return nullptr;
  }
  const auto w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  if (!RectInside(rect, w, h) || !RectInside(packing.textureRect, w, h)) {
    Debug::LogError("Sprite.Create: rect lies outside texture '" + texture->name() + "'");
    return nullptr;
  }
  // Written as a negated test so that NaN, which fails every comparison, is refused too; the
  // border check below does the same.
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
    Debug::LogError("Sprite.Create: pixelsPerUnit must be positive");
    return nullptr;
  }
  // Opposite borders may meet but not overlap: in a rect 64 wide, 40 left and 30 right add up to
  // 70 and are refused.
  if (!(border.x >= 0 && border.y >= 0 && border.z >= 0 && border.w >= 0) || border.x + border.z > rect.width ||
      border.y + border.w > rect.height) {
    Debug::LogError("Sprite.Create: border must be non-negative and fit inside the rect");
    return nullptr;
  }
  auto sprite = std::shared_ptr<Sprite>(new Sprite());
  sprite->texture_ = std::move(texture);
  sprite->rect_ = rect;
  sprite->textureRect_ = packing.textureRect;
  sprite->textureRectOffset_ = packing.textureRectOffset;
  sprite->packed_ = !(packing.textureRect == rect) || !(packing.textureRectOffset == Vector2{0, 0});
  sprite->border_ = border;
  // The given pivot is a fraction of the rect and is not clamped. For a 64 x 32 rect, (0.5, 0) is
  // stored as (32, 0); at 16 pixels per unit, bounds() then starts at (-2, 0) and measures 4 x 2.
  sprite->pivot_ = {pivot.x * rect.width, pivot.y * rect.height};
  sprite->pixelsPerUnit_ = pixelsPerUnit;
  return sprite;
}

Vector2 Sprite::normalizedPivot() const {
  return {rect_.width > 0 ? pivot_.x / rect_.width : 0.0f, rect_.height > 0 ? pivot_.y / rect_.height : 0.0f};
}

Rect Sprite::bounds() const {
  return {-pivot_.x / pixelsPerUnit_, -pivot_.y / pixelsPerUnit_, rect_.width / pixelsPerUnit_,
          rect_.height / pixelsPerUnit_};
}

// Empty margins as left, bottom, right, top. A 40 x 50 textureRect at offset (10, 4) in a 64 x 64
// rect leaves 10, 4, 14 and 10.
Vector4 Sprite::padding() const {
  if (!packed_) return {};
  return {textureRectOffset_.x, textureRectOffset_.y, rect_.width - textureRect_.width - textureRectOffset_.x,
          rect_.height - textureRect_.height - textureRectOffset_.y};
}

Vector4 Sprite::outerUV() const {
  const auto w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  if (w <= 0 || h <= 0) return {};
  return {textureRect_.xMin() / w, textureRect_.yMin() / h, textureRect_.xMax() / w, textureRect_.yMax() / h};
}

// Borders are measured from the logical rect, so the trimmed margin is taken off first. A left
// border of 16 with padding 10 lies 6 pixels into textureRect; a bottom border of 2 with padding 4
// clamps to 0 and falls on the outer edge.
Vector4 Sprite::innerUV() const {
  const auto w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  if (w <= 0 || h <= 0) return {};
  Vector4 pad = padding();
  float left = std::max(0.0f, border_.x - pad.x), bottom = std::max(0.0f, border_.y - pad.y);
  float right = std::max(0.0f, border_.z - pad.z), top = std::max(0.0f, border_.w - pad.w);
  return {(textureRect_.xMin() + left) / w, (textureRect_.yMin() + bottom) / h, (textureRect_.xMax() - right) / w,
          (textureRect_.yMax() - top) / h};
}

}  // namespace engine

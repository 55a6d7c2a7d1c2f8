#pragma once
// A rectangle of a texture drawn as a UI or world sprite, with nine-slice borders.
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite {
 public:
  // Where a tightly packed sprite's pixels sit: textureRect in the texture, textureRectOffset the
  // trimmed margin at the left and bottom of `rect`.
  struct Packing {
    Rect textureRect;
    Vector2 textureRectOffset;
  };

  // rect in texture pixels, pivot normalised to rect (0..1), border (left, bottom, right, top) in
  // pixels. Returns null with an error logged for a null texture, a rect outside the texture, a
  // non-positive pixelsPerUnit or a negative or oversized border.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                        float pixelsPerUnit = 100.0f, Vector4 border = {});
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                        float pixelsPerUnit, Vector4 border, const Packing& packing);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Rect textureRect() const { return textureRect_; }
  Vector2 textureRectOffset() const { return textureRectOffset_; }
  bool packed() const { return packed_; }
  Vector4 border() const { return border_; }
  // Pivot in pixels from the rect's lower-left corner.
  Vector2 pivot() const { return pivot_; }
  Vector2 normalizedPivot() const;
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Extent in world units, centred on the pivot.
  Rect bounds() const;

  // Normalised texture coordinates (xMin, yMin, xMax, yMax) of the sprite's pixels.
  Vector4 outerUV() const;
  // The same rectangle shrunk by the border (less any trimmed padding).
  Vector4 innerUV() const;
  // Transparent margin trimmed by packing (left, bottom, right, top) in pixels; zero when unpacked.
  Vector4 padding() const;
  // Smallest size that keeps the borders whole: (left + right, bottom + top).
  Vector2 minSize() const { return {border_.x + border_.z, border_.y + border_.w}; }

 private:
  Sprite() = default;

  std::string name_;
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Rect textureRect_;
  Vector2 textureRectOffset_;
  bool packed_ = false;
  Vector4 border_;
  Vector2 pivot_;
  float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine

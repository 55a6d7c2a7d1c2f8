#pragma once
// Covers the root canvas with the graphic's colour except the graphic's own rectangle: a frame
// of four quads between the canvas corners and the hole, so the UI below shows through it. The
// layout is compared once per frame after the updates and the mesh rebuilt only when it moved.
// Pointer input always passes through.
#include <array>
#include <string_view>

#include "engine/base/Ptr.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/MaskableGraphic.h"

class RectTransformHollowMask : public engine::MaskableGraphic {
 public:
  std::string_view TypeName() const override { return "RectTransformHollowMask"; }
  void Awake() override;
  void LateUpdate() override;
  void OnRectTransformDimensionsChange() override;
  void OnTransformParentChanged() override;
  void OnCanvasHierarchyChanged() override;

  // For inspection: whether the cached layout is valid.
  bool hasLayoutCache() const { return mHasLayoutCache; }

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  engine::RectTransform* RootCanvasRect() const;
  void CacheLayoutState(engine::RectTransform* canvasRect);
  void InvalidateCache();
  bool LayoutChanged(engine::RectTransform* canvasRect) const;

  // Bottom-left, top-left, top-right, bottom-right.
  std::array<engine::Vector3, 4> mCanvasWorldCornerArray{};
  std::array<engine::Vector3, 4> mOuterLocalCornerArray{};
  std::array<engine::Vector3, 4> mHoleLocalCornerArray{};
  engine::Matrix4x4 mLastLocalToWorldMatrix;
  engine::Matrix4x4 mLastCanvasLocalToWorldMatrix;
  engine::Rect mLastCanvasRect;
  engine::Ptr<engine::RectTransform> mLastCanvasRectTransform;
  bool mHasLayoutCache = false;
};

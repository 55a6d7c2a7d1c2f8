/*
 * Draws a frame between the root canvas's corners and the graphic's own rectangle, all in the
 * graphic's local space. LateUpdate compares the two transforms and the canvas rectangle with
 * cached copies and marks the mesh dirty when they differ; OnPopulateMesh then builds the frame
 * and refreshes the cache. Parent and canvas changes drop the cache, which makes the next
 * comparison report a change.
 */
#include "ui/graphics/RectTransformHollowMask.h"

#include <cstdint>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(RectTransformHollowMask);

namespace {

// The limit applies to the squared length of each column's difference, so a column may drift by
// just under 0.00001 and still count as the same.
bool SameColumns(const Matrix4x4& a, const Matrix4x4& b) {
  for (int col = 0; col < 4; ++col) {
    float sqr = 0;
    for (int row = 0; row < 4; ++row) {
      const float d = a.at(row, col) - b.at(row, col);
      sqr += d * d;
    }
    // Written so that a NaN difference counts as a change.
    if (!(sqr < 1e-10f)) return false;
  }
  return true;
}

}  // namespace

void RectTransformHollowMask::Awake() {
  MaskableGraphic::Awake();
  SetRaycastTarget(false);
}

RectTransform* RectTransformHollowMask::RootCanvasRect() const {
  Canvas* c = canvas();
  if (!c) return nullptr;
  Canvas* root = c->rootCanvas();
  return root ? root->rectTransform() : nullptr;
}

void RectTransformHollowMask::InvalidateCache() {
  mLastCanvasRectTransform = nullptr;
  mHasLayoutCache = false;
}

void RectTransformHollowMask::CacheLayoutState(RectTransform* canvasRect) {
  if (!canvasRect) {
    InvalidateCache();
    return;
  }
  mLastCanvasRectTransform = canvasRect;
  mLastLocalToWorldMatrix = transform()->localToWorldMatrix();
  mLastCanvasLocalToWorldMatrix = canvasRect->localToWorldMatrix();
  mLastCanvasRect = canvasRect->rect();
  mHasLayoutCache = true;
}

bool RectTransformHollowMask::LayoutChanged(RectTransform* canvasRect) const {
  if (!mHasLayoutCache || mLastCanvasRectTransform.get() != canvasRect) return true;
  if (!SameColumns(transform()->localToWorldMatrix(), mLastLocalToWorldMatrix)) return true;
  if (!SameColumns(canvasRect->localToWorldMatrix(), mLastCanvasLocalToWorldMatrix)) return true;
  const Rect r = canvasRect->rect();
  // Exact comparison, without the tolerance used for the matrices.
  return r.x != mLastCanvasRect.x || r.y != mLastCanvasRect.y || r.width != mLastCanvasRect.width ||
         r.height != mLastCanvasRect.height;
}

void RectTransformHollowMask::LateUpdate() {
  RectTransform* canvasRect = RootCanvasRect();
  if (!canvasRect && !mHasLayoutCache) return;  // outside any canvas: nothing to follow
  if (!LayoutChanged(canvasRect)) return;
  // With a null canvas this clears the cache, so leaving a canvas marks the mesh dirty once and
  // the early return above stops later frames.
  CacheLayoutState(canvasRect);
  SetVerticesDirty();
}

void RectTransformHollowMask::OnRectTransformDimensionsChange() {
  MaskableGraphic::OnRectTransformDimensionsChange();
  SetVerticesDirty();
}

void RectTransformHollowMask::OnTransformParentChanged() {
  MaskableGraphic::OnTransformParentChanged();
  InvalidateCache();
  SetVerticesDirty();
}

void RectTransformHollowMask::OnCanvasHierarchyChanged() {
  MaskableGraphic::OnCanvasHierarchyChanged();
  InvalidateCache();
  SetVerticesDirty();
}

void RectTransformHollowMask::OnPopulateMesh(VertexHelper& vh) {
  // Clearing comes first so that both early returns leave an empty mesh instead of the old frame.
  vh.Clear();
  RectTransform* canvasRect = RootCanvasRect();
  if (!canvasRect) {
    InvalidateCache();
    return;
  }
  const Matrix4x4 worldToLocal = transform()->worldToLocalMatrix();
  // A singular transform (a zero scale) has no local space to put the canvas into; the inverse
  // comes back all zeros then.
  if (worldToLocal.at(3, 3) == 0) {
    InvalidateCache();
    return;
  }
  canvasRect->GetWorldCorners(mCanvasWorldCornerArray);
  // Going through world space keeps the frame on the canvas edges even when the graphic is moved,
  // turned or scaled.
  for (int i = 0; i < 4; ++i) mOuterLocalCornerArray[i] = worldToLocal.MultiplyPoint3x4(mCanvasWorldCornerArray[i]);
  const Rect r = rectTransform()->rect();
  // Same corner order as the canvas array, so index i means the same corner in both and each quad
  // below joins matching corners.
  mHoleLocalCornerArray = {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0},
                           Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMax(), r.yMin(), 0}};
  const auto& o = mOuterLocalCornerArray;
  const auto& h = mHoleLocalCornerArray;
  const Color32 color = m_Color;
  const std::array<std::array<Vector3, 4>, 4> quads = {{
      {o[0], h[0], h[3], o[3]},  // bottom
      {h[3], h[2], o[2], o[3]},  // right
      {h[1], o[1], o[2], h[2]},  // top
      {o[0], o[1], h[1], h[0]},  // left
  }};
  constexpr std::array<Vector2, 4> uvs = {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}};
  // Each quad gets its own four vertices because the texture coordinates restart per quad: 16
  // vertices and 8 triangles in all.
  for (const auto& quad : quads) {
    const auto first = static_cast<std::uint32_t>(vh.currentVertCount());
    for (int i = 0; i < 4; ++i) vh.AddVert(quad[i], color, uvs[i]);
    vh.AddTriangle(first, first + 1, first + 2);
    vh.AddTriangle(first, first + 2, first + 3);
  }
  // Records the layout this mesh was built from, so that LateUpdate does not mark it dirty again
  // while nothing moves.
  CacheLayoutState(canvasRect);
}

/*
 * Walks a canvas's transform tree depth first and draws each object's first enabled graphic, or
 * only lists it. Alpha, clip rectangle and stencil depth are passed down by value, so siblings
 * never see each other's changes. The walker holds what spans the whole walk: the depth counter,
 * the stencil-cleared flag and the scratch vertices. Drawing and collecting share one Visit, so
 * both number graphics by the same rule.
 */
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/raster/Rasterizer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

struct WalkState {
  float alpha = 1;
  bool clip = false;
  Rect clipRect;         // screen pixels
  int stencilDepth = 0;  // enclosing stencil masks
};

struct Walker {
  Rasterizer* raster = nullptr;  // null: collect only
  Matrix4x4 worldToScreen;
  std::vector<Graphic*>* collected = nullptr;
  std::vector<UIVertex> scratch;
  // Next depth to hand out; culled graphics take a number too, so numbering does not depend on
  // clipping.
  int depth = 0;
  bool stencilCleared = false;

  // Returns the axis-aligned box around the four transformed corners, so a rotated rectangle gives
  // a box larger than itself.
  Rect ScreenBounds(RectTransform* rt) {
    std::array<Vector3, 4> c;
    rt->GetWorldCorners(c);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : c) {
      Vector3 s = worldToScreen.MultiplyPoint3x4(p);
      x0 = std::min(x0, s.x);
      y0 = std::min(y0, s.y);
      x1 = std::max(x1, s.x);
      y1 = std::max(y1, s.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
  }

  // Puts screen positions into scratch and leaves the graphic's own vertices in local space; an
  // empty mesh draws nothing.
  void Draw(Graphic& g, const WalkState& st, const StencilState& stencil, std::uint8_t colorMask, bool alphaClip) {
    const auto& verts = g.meshVertices();
    const auto& idx = g.meshIndices();
    if (verts.empty() || idx.empty()) return;
    Matrix4x4 m = worldToScreen * g.transform()->localToWorldMatrix();
    scratch.resize(verts.size());
    for (std::size_t i = 0; i < verts.size(); ++i) {
      scratch[i] = verts[i];
      scratch[i].position = m.MultiplyPoint3x4(verts[i].position);
    }
    DrawState ds;
    // These locals stay in scope until DrawMesh returns, as the draw state takes only raw
    // pointers.
    auto tex = g.mainTexture();
    auto mat = g.material();
    ds.texture = tex.get();
    ds.material = mat.get();
    Color t = g.transitionColor();
    ds.tint = {t.r, t.g, t.b, t.a * st.alpha};
    ds.clipEnabled = st.clip;
    ds.clipRect = st.clipRect;
    ds.stencil = stencil;
    ds.colorWriteMask = colorMask;
    ds.alphaClip = alphaClip;
    raster->DrawMesh(scratch, std::span<const std::uint32_t>(idx), ds);
  }

  void Visit(Transform* t, WalkState st) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    for (auto* group : go->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      // With 0.5 inherited, a group alpha of 0.4 gives 0.2, or 0.4 if it ignores its parents.
      st.alpha = group->ignoreParentGroups ? group->alpha : st.alpha * group->alpha;
    }
    auto* rt = go->rectTransform();
    if (auto* rm = go->GetComponent<RectMask2D>(); rm && rm->isActiveAndEnabled() && rt) {
      Rect r = ScreenBounds(rt);
      if (st.clip) {
        float x0 = std::max(r.xMin(), st.clipRect.xMin()), y0 = std::max(r.yMin(), st.clipRect.yMin());
        float x1 = std::min(r.xMax(), st.clipRect.xMax()), y1 = std::min(r.yMax(), st.clipRect.yMax());
        // Raising the upper limits to the lower ones makes disjoint rectangles empty instead of
        // negative: 0..10 against 20..30 gives x0 = 20 and x1 = 10, which becomes 20.
        r = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
      }
      st.clip = true;
      st.clipRect = r;
    }
    Graphic* graphic = nullptr;
    for (auto* g : go->GetComponents<Graphic>())
      if (g->enabled()) {
        graphic = g;
        break;
      }
    Mask* mask = go->GetComponent<Mask>();
    // A mask needs a graphic for its shape; without one the children keep the current stencil
    // depth.
    bool masking = mask && mask->MaskEnabled() && graphic;
    bool culled = false;
    if (graphic) {
      graphic->SetDepth(depth++);
      // Culling skips this graphic's own draw only; the children are still visited, as they may
      // lie outside its rectangle.
      if (st.clip && rt && !ScreenBounds(rt).Overlaps(st.clipRect)) culled = true;
      if (collected) collected->push_back(graphic);
      if (raster && !culled) {
        // Cleared at the first mask drawn, and once per walk, so that later masks do not wipe the
        // values of enclosing ones.
        if (masking && !stencilCleared) {
          raster->ClearStencil(0);
          stencilCleared = true;
        }
        auto* mg = dynamic_cast<MaskableGraphic*>(graphic);
        StencilState s;
        if (masking) {
          s.compare = CompareFunction::Equal;
          // Incrementing only where the stencil equals the enclosing depth intersects nested
          // masks: at depth 1, pixels inside both masks become 2.
          s.reference = static_cast<std::uint8_t>(st.stencilDepth);
          s.passOp = StencilOp::IncrementSaturate;
          Draw(*graphic, st, s, mask->showMaskGraphic() ? ColorWriteMask::All : 0, true);
        } else {
          // Only a MaskableGraphic that opts out escapes the enclosing masks; other graphic types
          // are tested.
          if (st.stencilDepth > 0 && (!mg || mg->maskable())) {
            s.compare = CompareFunction::Equal;
            s.reference = static_cast<std::uint8_t>(st.stencilDepth);
          }
          Draw(*graphic, st, s, ColorWriteMask::All, false);
        }
      }
    }
    WalkState child = st;
    if (masking) child.stencilDepth = st.stencilDepth + 1;
    for (Transform* c : t->children()) Visit(c, child);
    // The same conditions as for the mask's first draw, so only an increment that was requested is
    // undone.
    if (masking && raster && !culled) {
      // Restore the stencil so that later siblings see the enclosing mask only.
      StencilState s;
      s.compare = CompareFunction::Equal;
      s.reference = static_cast<std::uint8_t>(st.stencilDepth + 1);
      s.passOp = StencilOp::DecrementSaturate;
      Draw(*graphic, st, s, 0, true);
    }
  }
};

}  // namespace

void UIRenderer::DrawCanvases(Camera* camera, Rasterizer& r) {
  CanvasUpdateRegistry* registry = CanvasUpdateRegistry::Current();
  if (!registry) return;
  auto roots = registry->rootCanvasLists.Borrow();
  Canvas::RootCanvases(*roots);
  for (Canvas* c : *roots) {
    if (c->eventCamera() != camera) continue;
    DrawCanvas(*c, r);
  }
}

void UIRenderer::DrawCanvas(Canvas& root, Rasterizer& r) {
  // Kept per thread so that scratch reuses its capacity between canvases; the other members carry
  // over too and must be reset before each walk.
  thread_local Walker walker;
  walker.raster = &r;
  walker.collected = nullptr;
  walker.worldToScreen = root.worldToScreenMatrix();
  walker.depth = 0;
  walker.stencilCleared = false;
  walker.Visit(root.transform(), {});
}

void UIRenderer::CollectGraphics(Canvas& root, std::vector<Graphic*>& out) {
  // A fresh walker has no rasterizer, so the walk sets depths and appends to out, clipped graphics
  // included, without drawing.
  Walker walker;
  walker.collected = &out;
  walker.worldToScreen = root.worldToScreenMatrix();
  walker.Visit(root.transform(), {});
}

}  // namespace engine

/*
 * Keeps a UI element's mesh up to date, tests whether pointer hits may reach it, and fades its
 * colour multiplier. Setters mark what changed; SetVerticesDirty queues the graphic in the
 * CanvasUpdateRegistry, whose update later calls Rebuild. That fills a VertexHelper through
 * OnPopulateMesh, lets the object's mesh modifiers edit it, and stores the result. Fades run as a
 * coroutine that changes transitionColor_ alone and so stay out of this cycle.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Player.h"
#include "engine/loop/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/effects/IMeshModifier.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine {

void Graphic::VisitFields(FieldVisitor& v) {
  v.Field("m_Color", m_Color);
  v.Field("m_Material", m_Material);
  v.Field("m_RaycastTarget", m_RaycastTarget);
  // Reading writes the members directly, past the setters and their dirty marks.
  if (v.IsReading()) SetAllDirty();
}

void Graphic::OnEnable() {
  // The parents may have changed while disabled, so the canvas is looked up again. SetAllDirty
  // also queues changes made in that time, which set the flag without queueing.
  canvas_.reset();
  SetAllDirty();
}

void Graphic::OnDisable() {
  depth_ = -1;
  // Calls the rebuilder directly because SetLayoutDirty does nothing for an inactive or disabled
  // graphic.
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::OnTransformParentChanged() {
  canvas_.reset();
  SetAllDirty();
}

void Graphic::SetColor(Color value) {
  if (m_Color == value) return;
  // The colour is baked into the vertices, so a change needs a new mesh.
  m_Color = value;
  SetVerticesDirty();
}

std::shared_ptr<Material> Graphic::material() const { return m_Material ? m_Material : defaultMaterial(); }
std::shared_ptr<Material> Graphic::defaultMaterial() const { return Material::defaultUIMaterial(); }
void Graphic::SetMaterial(std::shared_ptr<Material> material) {
  if (m_Material == material) return;
  m_Material = std::move(material);
  SetMaterialDirty();
}
std::shared_ptr<Texture> Graphic::mainTexture() const {
  if (m_Material)
    if (auto t = m_Material->mainTexture()) return t;
  return Texture2D::whiteTexture();
}

Canvas* Graphic::canvas() const {
  // The cached canvas serves as long as it is alive and enabled. Otherwise the search starts at
  // this object itself, so a canvas beside the graphic counts; a miss is not remembered and is
  // searched again on the next call.
  if (Canvas* c = canvas_.get(); c && c->enabled()) return c;
  canvas_ = nullptr;
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) {
      canvas_ = c;
      break;
    }
  return canvas_.get();
}

void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::SetVerticesDirty() {
  verticesDirty_ = true;
  if (!gameObject() || !isActiveAndEnabled()) return;
  CanvasUpdateRegistry::Get(gameObject()->world().player()).RegisterGraphicForRebuild(this);
}

// Nothing to refresh here: material() and mainTexture() read m_Material on each call.
void Graphic::SetMaterialDirty() {}

void Graphic::SetLayoutDirty() {
  if (gameObject() && isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::Rebuild() {
  if (verticesDirty_) UpdateGeometry();
}

void Graphic::UpdateGeometry() {
  // Cleared first, so that a modifier or OnPopulateMesh marking the graphic dirty again is not
  // lost but leads to another rebuild.
  verticesDirty_ = false;
  VertexHelper vh;
  if (rectTransform()) {
    Rect r = rectTransform()->rect();
    // A negative size leaves the mesh empty, yet the modifiers below still run on it.
    if (r.width >= 0 && r.height >= 0) OnPopulateMesh(vh);
  }
  // Weak: a modifier may destroy another one, or the object.
  Ptr<Graphic> alive(this);
  // Modifiers run in component order, each on the output of the one before.
  for (const Ptr<Component>& c : gameObject()->ComponentRefs()) {
    if (!alive) return;
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (auto* m = dynamic_cast<IMeshModifier*>(c.get()); m && b && b->enabled()) m->ModifyMesh(vh);
  }
  if (!alive) return;
  vertices_ = std::move(vh.mutableVertices());
  indices_ = std::move(vh.mutableIndices());
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  Rect r = GetPixelAdjustedRect();
  Color32 c = m_Color;
  vh.Clear();
  vh.AddVert({r.xMin(), r.yMin(), 0}, c, {0, 0});
  vh.AddVert({r.xMin(), r.yMax(), 0}, c, {0, 1});
  vh.AddVert({r.xMax(), r.yMax(), 0}, c, {1, 1});
  vh.AddVert({r.xMax(), r.yMin(), 0}, c, {1, 0});
  // Corners go lower left, upper left, upper right, lower right; the two triangles share the
  // diagonal from 0 to 2.
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

// Checks only groups and filters, from this object up to the top; whether the point lies inside
// the rect is not tested here.
bool Graphic::Raycast(Vector2 sp, Camera* eventCamera) {
  if (!isActiveAndEnabled()) return false;
  // Weak throughout: a filter may destroy a sibling, this graphic or an object on the way up,
  // and a graphic destroyed while it is tested is no hit.
  Ptr<Graphic> alive(this);
  for (Ptr<Transform> t = transform(); t; t = t->parent()) {
    bool ignoreParents = false;
    for (const Ptr<Component>& c : t->gameObject()->ComponentRefs()) {
      if (!alive || !t) return false;
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (b && !b->enabled()) continue;
      if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
        if (!group->blocksRaycasts) return false;
        // Takes effect after this object's remaining components, so its other groups can still
        // refuse the hit.
        if (group->ignoreParentGroups) ignoreParents = true;
      } else if (auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get())) {
        if (!filter->IsRaycastLocationValid(sp, eventCamera)) return false;
      }
    }
    if (!alive || !t) return false;
    if (ignoreParents) {
      // Filters above still apply (masks), canvas groups above no longer do.
      for (Ptr<Transform> u = t->parent(); u; u = u->parent()) {
        for (const Ptr<Component>& c : u->gameObject()->ComponentRefs()) {
          if (!alive || !u) return false;
          auto* b = dynamic_cast<Behaviour*>(c.get());
          if (b && !b->enabled()) continue;
          if (dynamic_cast<CanvasGroup*>(c.get())) continue;
          if (auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get()))
            if (!filter->IsRaycastLocationValid(sp, eventCamera)) return false;
        }
        if (!alive || !u) return false;
      }
      // The inner walk has already reached the top, and going on would apply the ignored groups.
      return true;
    }
  }
  return true;
}

Rect Graphic::GetPixelAdjustedRect() const {
  Canvas* c = canvas();
  // The mode comes from the nearest canvas, the pixel-perfect flag from the root.
  if (!c || c->renderMode == RenderMode::WorldSpace || !c->rootCanvas()->pixelPerfect) return rectTransform()->rect();
  return RectTransformUtility::PixelAdjustRect(rectTransform(), c);
}

Vector2 Graphic::PixelAdjustPoint(Vector2 point) const {
  Canvas* c = canvas();
  if (!c || c->renderMode == RenderMode::WorldSpace || !c->rootCanvas()->pixelPerfect) return point;
  return RectTransformUtility::PixelAdjustPoint(point, transform(), c);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
  // Without useAlpha the multiplier keeps its present alpha, even one reached halfway through a
  // fade.
  StartFade(useAlpha ? target : Color{target.r, target.g, target.b, transitionColor_.a}, duration, ignoreTimeScale);
}
void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  Color target = transitionColor_;
  target.a = alpha;
  StartFade(target, duration, ignoreTimeScale);
}

void Graphic::StartFade(Color target, float duration, bool ignoreTimeScale) {
  // Two fades would both write transitionColor_, so the old one stops first. The new one starts
  // from the colour reached so far and does not jump.
  if (fade_.isValid()) StopCoroutine(fade_);
  fade_ = {};
  // Setting the colour at once for a duration of 0 or less also keeps Fade from dividing by zero.
  if (duration <= 0 || !isActiveAndEnabled() || transitionColor_ == target) {
    transitionColor_ = target;
    return;
  }
  fade_ = StartCoroutine(Fade(transitionColor_, target, duration, ignoreTimeScale));
}

// The multiplier is applied when drawing, so a fade changes no mesh.
Routine Graphic::Fade(Color from, Color to, float duration, bool ignoreTimeScale) {
  float t = 0;
  while (t < duration) {
    // Waiting comes first, so the frame that starts the fade adds no time.
    co_await NextFrame{};
    t += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // With a duration of 0.25 and frames of 0.1 the blend is 0.4, 0.8, then 1: the clamp stops 1.2
    // from overshooting the target.
    transitionColor_ = Color::Lerp(from, to, std::min(1.0f, t / duration));
  }
}

}  // namespace engine

/*
 * Sizes and places screen-space root canvases and finds the camera, matrix and pixel rect that
 * apply to a canvas. Enabled canvases list themselves in the player's CanvasUpdateRegistry, whose
 * update collects the roots and places them before it rebuilds layouts and meshes. Camera lookups
 * go through rootCanvas, so a nested canvas follows the mode of its topmost enabled ancestor. The
 * scale factor divides the pixel size to get the canvas size, then multiplies the local scale so
 * that the canvas fills the view again.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/loop/Player.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(Canvas);

void Canvas::VisitFields(FieldVisitor& v) {
  v.Field("m_RenderMode", renderMode);
  v.Field("m_Camera", worldCamera);
  v.Field("m_PlaneDistance", planeDistance);
  v.Field("m_SortingOrder", sortingOrder);
  v.Field("m_PixelPerfect", pixelPerfect);
  v.Field("m_ReferencePixelsPerUnit", referencePixelsPerUnit);
  v.Field("m_ScaleFactor", scaleFactor_);
}

void Canvas::OnEnable() {
  // The registry also starts the player's rebuild and draw hooks.
  CanvasUpdateRegistry::Get(gameObject()->world().player()).canvases.push_back(this);
  UpdateRootPlacement();
}
void Canvas::OnDisable() { std::erase(CanvasUpdateRegistry::Get(gameObject()->world().player()).canvases, this); }
void Canvas::OnTransformParentChanged() { UpdateRootPlacement(); }

void Canvas::SetScaleFactor(float value) {
  // The negated test also rejects NaN. Since UpdateRootPlacement divides by the factor, zero must
  // not get through; an unchanged value costs no new placement.
  if (!(value > 0) || value == scaleFactor_) return;
  scaleFactor_ = value;
  UpdateRootPlacement();
}

bool Canvas::isRootCanvas() const {
  // Disabled canvases are skipped, so a canvas below a disabled one can still count as a root.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  // No early exit: the last match on the way up is the topmost enabled canvas.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return const_cast<Canvas*>(root);
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (root->renderMode == RenderMode::ScreenSpaceCamera) return root->worldCamera.get();
  // Only world space falls back to the main camera. Camera mode without a camera yields null and
  // is then placed like an overlay.
  return root->worldCamera ? root->worldCamera.get() : Camera::main();
}

Matrix4x4 Canvas::worldToScreenMatrix() const {
  Camera* cam = eventCamera();
  // Identity is enough without a camera, because overlay placement makes world units equal screen
  // pixels.
  return cam ? cam->worldToScreenMatrix() : Matrix4x4::identity();
}

Rect Canvas::pixelRect() const {
  const Player& p = gameObject()->world().player();
  if (Camera* cam = eventCamera())
    return {0, 0, static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())};
  return {0, 0, static_cast<float>(p.settings().screenWidth), static_cast<float>(p.settings().screenHeight)};
}

void Canvas::UpdateRootPlacement() {
  if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect px = pixelRect();
  // At 1920x1080 pixels and factor 2 the canvas is 960x540 units, and the local scale of 2 brings
  // it back to 1920x1080.
  Vector2 size{px.width / scaleFactor_, px.height / scaleFactor_};
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);
  Camera* cam = eventCamera();
  if (!cam) {
    rt->SetLocalRotation(Quaternion::identity());
    rt->SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
    // The pivot is the centre, so half the pixel size puts the lower left corner at the origin.
    rt->SetLocalPosition({px.width / 2, px.height / 2, 0});
    return;
  }
  // In front of the camera at the plane distance, scaled so that one canvas unit is one pixel
  // (times the scale factor) of the camera's view.
  float unitsPerPixel = cam->orthographicSize > 0 && px.height > 0 ? 2 * cam->orthographicSize / px.height : 1.0f;
  Transform* ct = cam->transform();
  Quaternion rot = ct->rotation();
  Vector3 pos = ct->position() + rot * Vector3{0, 0, planeDistance};
  // With orthographic size 5 and 1000 pixels of height, a pixel is 0.01 units. At factor 2 the
  // scale is 0.02, and the canvas, 500 units tall, spans the view's 10 world units.
  float s = unitsPerPixel * scaleFactor_;
  rt->SetRotation(rot);
  rt->SetLocalScale({s, s, s});
  rt->SetPosition(pos);
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out;
  RootCanvases(out);
  return out;
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
  out.clear();
  CanvasUpdateRegistry* registry = CanvasUpdateRegistry::Current();
  if (!registry) return;
  // The registry lists canvases in the order they were enabled, and the strict comparison below
  // keeps that order among equal sorting orders.
  for (Canvas* c : registry->canvases)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // A stable insertion sort: a screen holds a handful of roots, and it needs no buffer.
  for (std::size_t i = 1; i < out.size(); ++i)
    for (std::size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
      std::swap(out[j], out[j - 1]);
}

void Canvas::ForceUpdateCanvases() {
  if (Player* p = Player::Current()) CanvasUpdateRegistry::Get(*p).PerformUpdate();
}

}  // namespace engine

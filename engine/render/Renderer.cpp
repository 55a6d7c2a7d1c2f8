#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/loop/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/raster/Rasterizer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer);

void Renderer::VisitFields(FieldVisitor& v) {
  v.Field("sortingLayerID", sortingLayerID);
  v.Field("sortingOrder", sortingOrder);
}
// Listed with the player of the renderer's own world, the way cameras are.
void Renderer::OnEnable() { gameObject()->world().player().Service<RenderSystem>().RegisterRenderer(this); }
void Renderer::OnDisable() {
  if (auto* rs = gameObject()->world().player().FindService<RenderSystem>()) rs->UnregisterRenderer(this);
}

std::vector<Renderer*> Renderer::Sorted() {
  auto* rs = RenderSystem::Current();
  if (!rs) return {};
  std::vector<Renderer*> out = rs->renderers();
  std::stable_sort(out.begin(), out.end(), [](Renderer* a, Renderer* b) {
    int la = SortingLayer::GetLayerValueFromID(a->sortingLayerID),
        lb = SortingLayer::GetLayerValueFromID(b->sortingLayerID);
    return la != lb ? la < lb : a->sortingOrder < b->sortingOrder;
  });
  return out;
}

void SpriteRenderer::VisitFields(FieldVisitor& v) {
  Renderer::VisitFields(v);
  v.Field("color", color);
  v.Field("flipX", flipX);
  v.Field("flipY", flipY);
}

void SpriteRenderer::Draw(Camera& camera, Rasterizer& target) {
  if (!sprite || !sprite->texture()) return;
  Rect b = sprite->bounds();
  Vector4 uv = sprite->outerUV();
  float x0 = flipX ? b.xMax() : b.xMin(), x1 = flipX ? b.xMin() : b.xMax();
  float y0 = flipY ? b.yMax() : b.yMin(), y1 = flipY ? b.yMin() : b.yMax();
  Matrix4x4 m = camera.worldToScreenMatrix() * transform()->localToWorldMatrix();
  UIVertex q[4];
  const Vector3 corners[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
  const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
  for (int i = 0; i < 4; ++i) {
    q[i].position = m.MultiplyPoint3x4(corners[i]);
    q[i].color = color;
    q[i].uv0 = uvs[i];
  }
  DrawState state;
  state.texture = sprite->texture().get();
  state.material = material.get();
  target.DrawQuads(q, state);
}

}  // namespace engine

/*
 * Puts renderers into draw order, makes private material copies on demand, and turns a sprite into
 * a textured quad for the rasterizer. Enabling a renderer lists it with the render system;
 * Sorted() reads that list and orders it by layer rank, then order. Draw() takes its material
 * through drawMaterial(), which uses the shared asset until materials() has made a copy for the
 * slot. ScreenBounds() and Draw() map local points through the same camera and transform matrices,
 * so the bounds match the drawn quad.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/loop/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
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
// FindService() can give null, and then there is no list to leave; OnEnable() uses Service(),
// whose result needs no such test.
void Renderer::OnDisable() {
  if (auto* rs = gameObject()->world().player().FindService<RenderSystem>()) rs->UnregisterRenderer(this);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

// A copy of the old asset stays in instances_ for now: drawMaterial() passes over it because its
// source no longer matches, and the next materials() call replaces it. If the old asset is put
// back before that call, its copy is used again, edits included.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(material));
  else
    sharedMaterials.front() = std::move(material);
}

// Brings the copies in line with sharedMaterials, which is public and may change between calls. A
// slot with the same source keeps its copy and any edits to it, a changed slot gets a fresh one,
// and shortening the list drops the copies past its end. The returned reference is to a member
// that the next call rewrites.
const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  instances_.resize(sharedMaterials.size());
  instanceView_.resize(sharedMaterials.size());
  for (std::size_t i = 0; i < sharedMaterials.size(); ++i) {
    Instance& inst = instances_[i];
    if (inst.source != sharedMaterials[i] || (!inst.copy && inst.source)) {
      inst.source = sharedMaterials[i];
      inst.copy = inst.source ? std::make_shared<Material>(*inst.source) : nullptr;
      if (inst.copy) inst.copy->SetName(inst.source->name() + " (Instance)");
    }
    instanceView_[i] = inst.copy;
  }
  return instanceView_;
}

std::shared_ptr<Material> Renderer::material() {
  const auto& all = materials();
  return all.empty() ? nullptr : all.front();
}

const Material* Renderer::drawMaterial(std::size_t slot) const {
  if (slot >= sharedMaterials.size()) return nullptr;
  const Material* shared = sharedMaterials[slot].get();
  // A copy of an asset that has since been replaced in the slot is stale.
  if (slot < instances_.size() && instances_[slot].copy && instances_[slot].source.get() == shared)
    return instances_[slot].copy.get();
  return shared;
}

// Takes the upright box round all four mapped corners, because rotation changes which corner is
// outermost: a square from -1 to 1 turned by 45 degrees spans about -1.41 to 1.41.
std::optional<Rect> Renderer::ScreenBounds(const Camera& camera) const {
  const std::optional<Rect> local = localBounds();
  if (!local) return std::nullopt;
  const Matrix4x4 m = camera.worldToScreenMatrix() * transform()->localToWorldMatrix();
  const Vector3 corners[4] = {{local->xMin(), local->yMin(), 0},
                              {local->xMin(), local->yMax(), 0},
                              {local->xMax(), local->yMax(), 0},
                              {local->xMax(), local->yMin(), 0}};
  // Seeded from a real corner; starting at zero would stretch the box to the screen origin.
  Vector3 lo = m.MultiplyPoint3x4(corners[0]), hi = lo;
  for (const Vector3& c : corners) {
    const Vector3 p = m.MultiplyPoint3x4(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0};
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// The list is a snapshot of borrowed pointers, unaffected by later enabling or disabling. Order
// counts only within one rank: rank 0 with order 5 comes before rank 1 with order -3.
std::vector<Renderer*> Renderer::Sorted() {
  auto* rs = RenderSystem::Current();
  if (!rs) return {};
  // Each renderer's layer rank looked up once, not at every comparison.
  struct Key {
    int rank;
    int order;
    Renderer* renderer;
  };
  std::vector<Key> keys;
  keys.reserve(rs->renderers().size());
  for (Renderer* r : rs->renderers())
    keys.push_back({SortingLayer::GetLayerValueFromID(r->sortingLayerID), r->sortingOrder, r});
  // Stable: renderers of equal layer rank and order keep the order they were enabled in.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.rank != b.rank ? a.rank < b.rank : a.order < b.order; });
  std::vector<Renderer*> out;
  out.reserve(keys.size());
  for (const Key& k : keys) out.push_back(k.renderer);
  return out;
}

void SpriteRenderer::VisitFields(FieldVisitor& v) {
  Renderer::VisitFields(v);
  v.Field("color", color);
  v.Field("flipX", flipX);
  v.Field("flipY", flipY);
}

std::optional<Rect> SpriteRenderer::localBounds() const {
  if (!sprite || !sprite->texture()) return std::nullopt;
  return sprite->bounds();
}

void SpriteRenderer::Draw(Camera& camera, Rasterizer& target) {
  if (!sprite || !sprite->texture()) return;
  Rect b = sprite->bounds();
  Vector4 uv = sprite->outerUV();
  // A flip swaps the corner positions while the texture coordinates stay put. With bounds from -1
  // to 3, flipX gives x0 = 3 and x1 = -1, so the picture mirrors inside the same area and
  // localBounds() needs no flip handling.
  float x0 = flipX ? b.xMax() : b.xMin(), x1 = flipX ? b.xMin() : b.xMax();
  float y0 = flipY ? b.yMax() : b.yMin(), y1 = flipY ? b.yMin() : b.yMax();
  Matrix4x4 m = camera.worldToScreenMatrix() * transform()->localToWorldMatrix();
  UIVertex q[4];
  const Vector3 corners[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
  // Entry i belongs to corner i, so both arrays must keep the same order.
  const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
  for (int i = 0; i < 4; ++i) {
    q[i].position = m.MultiplyPoint3x4(corners[i]);
    q[i].color = color;
    q[i].uv0 = uvs[i];
  }
  DrawState state;
  state.texture = sprite->texture().get();
  state.material = drawMaterial(0);
  target.DrawQuads(q, state);
}

}  // namespace engine

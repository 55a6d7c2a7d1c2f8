/*
 * Collects debug lines from the world's components and draws them over the screen as thin quads.
 * Run calls Collect, which lets each active drawer call the static Gizmos methods; these find the
 * current player's pass and change its colour, camera or line list only while collecting_ is set.
 * Draw then turns the stored screen positions into quads and hands them to the rasterizer in one
 * batch.
 */
#include "engine/render/Gizmos.h"

#include <array>
#include <cmath>

#include "engine/loop/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UIVertex.h"
#include "engine/render/raster/Rasterizer.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

Vector2 ToScreen(const Camera* camera, Vector3 world) {
  if (!camera) return {world.x, world.y};
  const Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

// A line as a quad kLineWidth wide, lengthened by half the width at both ends so that the lines
// of an outline meet at its corners.
std::array<UIVertex, 4> LineQuad(Vector2 a, Vector2 b, Color color) {
  const float half = GizmoPass::kLineWidth / 2;
  Vector2 along{b.x - a.x, b.y - a.y};
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  // Points that coincide have no direction, so a horizontal one is used; the line becomes a square
  // kLineWidth on a side instead of dividing by zero.
  along = length > 1e-6f ? Vector2{along.x / length * half, along.y / length * half} : Vector2{half, 0};
  const Vector2 across{-along.y, along.x};
  const Vector2 start{a.x - along.x, a.y - along.y}, end{b.x + along.x, b.y + along.y};
  std::array<UIVertex, 4> quad;
  // Corners run around the quad: a line from (10, 5) to (20, 5) gives (9, 4), (21, 4), (21, 6),
  // (9, 6).
  const Vector2 corners[4] = {{start.x - across.x, start.y - across.y},
                              {end.x - across.x, end.y - across.y},
                              {end.x + across.x, end.y + across.y},
                              {start.x + across.x, start.y + across.y}};
  for (int i = 0; i < 4; ++i) {
    quad[i].position = {corners[i].x, corners[i].y, 0};
    quad[i].color = color;
  }
  return quad;
}

}  // namespace

Color Gizmos::color() {
  GizmoPass* pass = GizmoPass::Current();
  return pass && pass->collecting_ ? pass->color_ : Color::white();
}

void Gizmos::SetColor(Color color) {
  if (GizmoPass* pass = GizmoPass::Current(); pass && pass->collecting_) pass->color_ = color;
}

void Gizmos::SetCamera(Camera* camera) {
  if (GizmoPass* pass = GizmoPass::Current(); pass && pass->collecting_) pass->camera_ = camera;
}

void Gizmos::DrawLine(Vector3 from, Vector3 to) {
  if (GizmoPass* pass = GizmoPass::Current(); pass && pass->collecting_)
    pass->lines_.push_back(
        {from, to, pass->color_, ToScreen(pass->camera_.get(), from), ToScreen(pass->camera_.get(), to)});
}

GizmoPass::GizmoPass(Player&) {}

GizmoPass* GizmoPass::Current() {
  Player* player = Player::Current();
  return player ? &player->Service<GizmoPass>() : nullptr;
}

void GizmoPass::Run(RenderTexture& screen) {
  Collect();
  Draw(screen);
}

void GizmoPass::Collect() {
  // Cleared before the world is looked up, so without a world Draw finds nothing rather than the
  // previous lines.
  lines_.clear();
  World* world = World::Current();
  if (!world) return;
  // Weak: a drawer is outside code and may destroy other components while it draws.
  std::vector<Ptr<MonoBehaviour>> behaviours;
  for (MonoBehaviour* b : world->Behaviours()) behaviours.emplace_back(b);
  collecting_ = true;
  for (const Ptr<MonoBehaviour>& ref : behaviours) {
    MonoBehaviour* behaviour = ref.get();
    // Tested right before each call, so a component that an earlier drawer destroyed or disabled
    // is skipped.
    if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
    auto* drawer = dynamic_cast<IGizmoDrawer*>(behaviour);
    if (!drawer) continue;
    // Reset for each drawer so that one drawer's colour or camera does not leak into the next.
    color_ = Color::white();
    camera_.reset();
    World::Guard(behaviour, [&] { drawer->OnDrawGizmos(); });
  }
  collecting_ = false;
  camera_.reset();
}

void GizmoPass::Draw(RenderTexture& screen) const {
  if (lines_.empty()) return;
  Rasterizer rasterizer(screen);
  std::vector<UIVertex> quads;
  quads.reserve(lines_.size() * 4);
  for (const GizmoLine& line : lines_) {
    const auto quad = LineQuad(line.screenFrom, line.screenTo, line.color);
    quads.insert(quads.end(), quad.begin(), quad.end());
  }
  rasterizer.DrawQuads(quads, DrawState{});
}

}  // namespace engine

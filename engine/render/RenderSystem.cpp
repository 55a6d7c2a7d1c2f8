/*
 * Draws a player's frames into one screen texture, driven by the Render hook set in the
 * constructor. Registered cameras are held as plain pointers, so they must be unregistered before
 * they die. RenderFrame takes them by depth through RenderCamera, adds overlay canvases and
 * gizmos, and only then serves the queued screenshots, which therefore show everything drawn in
 * that frame.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/loop/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/image/ImageIO.h"
#include "engine/render/raster/Rasterizer.h"
#include "engine/scene/GameObject.h"

namespace engine {

RenderSystem::RenderSystem(Player& player) : player_(player) {
  const auto& s = player.settings();
  screen_ = std::make_unique<RenderTexture>(std::max(1, s.screenWidth), std::max(1, s.screenHeight));
  hookId_ = player.AddFrameHook(FramePhase::Render, [this] { RenderFrame(); });
}

// Defaulted here because the header only forward-declares RenderTexture, and unique_ptr needs the
// complete type to delete it.
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
  Player* p = Player::Current();
  return p ? &p->Service<RenderSystem>() : nullptr;
}

int RenderSystem::AddCanvasDrawer(CanvasDrawer drawer) {
  // Ids count up from 1 and are not reused, so removing one drawer leaves the ids of the others
  // valid.
  drawers_.push_back({nextDrawer_, std::move(drawer)});
  return nextDrawer_++;
}
void RenderSystem::RemoveCanvasDrawer(int id) {
  std::erase_if(drawers_, [id](const Drawer& d) { return d.id == id; });
}

void RenderSystem::RegisterCamera(Camera* camera) {
  if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}
void RenderSystem::UnregisterCamera(Camera* camera) { std::erase(cameras_, camera); }

void RenderSystem::RegisterRenderer(Renderer* renderer) {
  if (std::find(renderers_.begin(), renderers_.end(), renderer) == renderers_.end()) renderers_.push_back(renderer);
}
void RenderSystem::UnregisterRenderer(Renderer* renderer) { std::erase(renderers_, renderer); }

// Without post-processing the camera draws straight into its target texture or the screen. With
// it, drawing goes to scratch_, and RunPostProcess gets that as source and the real output as
// destination.
void RenderSystem::RenderCamera(Camera& camera) {
  // Held for the whole render: a post-process pass may destroy the camera, and with it the
  // last owner of its target.
  const std::shared_ptr<RenderTexture> keepTarget = camera.targetTexture;
  RenderTexture& output = keepTarget ? *keepTarget : *screen_;
  const bool post = camera.hasPostProcess();
  RenderTexture* target = &output;
  if (post) {
    // One scratch texture serves all cameras and is replaced only when the output size differs, as
    // when a 256x256 target follows a 1920x1080 screen.
    if (!scratch_ || scratch_->width() != output.width() || scratch_->height() != output.height())
      scratch_ = std::make_unique<RenderTexture>(output.width(), output.height());
    target = scratch_.get();
    Graphics::Blit(output, *target);  // what is already there shows through a camera that clears nothing
  }
  Rasterizer r(*target);
  if (camera.clearFlags == CameraClearFlags::SolidColor) r.Clear(camera.backgroundColor);
  for (Renderer* renderer : Renderer::Sorted())
    if (renderer->isActiveAndEnabled()) renderer->Draw(camera, r);
  for (auto& d : drawers_) d.fn(&camera, r);
  target->IncrementUpdateCount();
  // Must stay last, since the camera may no longer exist when this returns.
  if (post) camera.RunPostProcess(*target, output);
}

void RenderSystem::RenderFrame() {
  const auto& s = player_.settings();
  if (screen_->width() != s.screenWidth || screen_->height() != s.screenHeight)
    screen_->Resize(std::max(1, s.screenWidth), std::max(1, s.screenHeight));
  std::vector<Camera*> sorted = cameras_;
  // Stable, so cameras of equal depth keep their registration order: depths 1, 0, 1 render as
  // second, first, third.
  std::stable_sort(sorted.begin(), sorted.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // With cameras registered, clearing is left to each one's clearFlags.
  if (sorted.empty()) screen_->Clear(Color::black());
  // Weak from the start: one camera's post-process may destroy a camera still to render.
  const std::vector<Ptr<Camera>> order(sorted.begin(), sorted.end());
  for (const Ptr<Camera>& c : order)
    if (c && c->isActiveAndEnabled()) RenderCamera(*c);
  {
    Rasterizer overlay(*screen_);
    for (auto& d : drawers_) d.fn(nullptr, overlay);
  }
  if (GizmoPass* gizmos = player_.FindService<GizmoPass>(); gizmos && gizmos->enabled()) gizmos->Run(*screen_);
  screen_->IncrementUpdateCount();
  ++renderedFrames_;
  // Taking the whole list first means a request made while these are written waits for the next
  // frame instead of changing the vector being walked.
  auto shots = std::move(pendingShots_);
  pendingShots_.clear();
  for (const auto& path : shots) {
    const auto png = ImageIO::EncodePng(*screen_);
    // Through a temporary file and a rename: a reader never sees half an image.
    const Status written = png ? ImageIO::WriteFileAtomically(path, *png) : Status(Error(png.error()));
    if (!written) {
      Debug::LogError("ScreenCapture: cannot write '" + path + "' " + written.error());
      continue;
    }
    Debug::Log("ScreenCapture: saved " + path);
  }
}

void RenderSystem::RequestScreenshot(std::string path) { pendingShots_.push_back(std::move(path)); }

void ScreenCapture::CaptureScreenshot(const std::string& path) {
  if (auto* rs = RenderSystem::Current())
    rs->RequestScreenshot(path);
  else
    Debug::LogError("ScreenCapture: no running player");
}

}  // namespace engine

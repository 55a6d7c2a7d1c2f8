#pragma once
// The per-player frame renderer, run in the frame's Render phase: cameras by depth (world
// renderers, camera canvases, post-process), then overlay canvases onto the screen, then the gizmo
// pass when it is on, then any requested screenshot. The screen is a RenderTexture of
// PlayerSettings' screen size.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Player;
class Rasterizer;
class RenderTexture;
class Renderer;

class RenderSystem {
 public:
  // Draws the canvases of one camera (camera != null) or the overlay canvases (camera == null).
  using CanvasDrawer = std::function<void(Camera* camera, Rasterizer& rasterizer)>;

  explicit RenderSystem(Player& player);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The current player's render system, created on first use; null outside a player.
  static RenderSystem* Current();

  RenderTexture& screen() { return *screen_; }
  int AddCanvasDrawer(CanvasDrawer drawer);
  void RemoveCanvasDrawer(int id);

  void RegisterCamera(Camera* camera);
  void UnregisterCamera(Camera* camera);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  // Enabled world renderers in the order they were enabled (Renderer::Sorted gives draw order).
  void RegisterRenderer(Renderer* renderer);
  void UnregisterRenderer(Renderer* renderer);
  const std::vector<Renderer*>& renderers() const { return renderers_; }

  // Renders one frame now (the Render hook calls it once per frame).
  void RenderFrame();
  std::uint64_t renderedFrames() const { return renderedFrames_; }
  // Writes the screen as PNG after the current (or next) frame's rendering.
  void RequestScreenshot(std::string path);

 private:
  void RenderCamera(Camera& camera);
  Player& player_;
  std::unique_ptr<RenderTexture> screen_;
  std::unique_ptr<RenderTexture> scratch_;
  struct Drawer {
    int id;
    CanvasDrawer fn;
  };
  std::vector<Drawer> drawers_;
  int nextDrawer_ = 1;
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
  std::vector<std::string> pendingShots_;
  int hookId_ = 0;
  std::uint64_t renderedFrames_ = 0;
};

class ScreenCapture {
 public:
  // Saves the frame as a PNG at the end of this frame's rendering (or the next frame's, when
  // rendering of this frame is over); failures are logged.
  static void CaptureScreenshot(const std::string& path);
};

}  // namespace engine

#pragma once
// Debug outlines: components that implement IGizmoDrawer add coloured world-space lines in the
// gizmo pass, which runs after the UI has drawn. The pass runs only where the player turns it on
// (the player's --gizmos); the lines of its last run stay readable, and are drawn over the frame
// before any screenshot is taken.
#include <vector>

#include "engine/base/Ptr.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Camera;
class Player;
class RenderTexture;

// A component that draws gizmos; the pass calls it when it is active and enabled.
class IGizmoDrawer {
 public:
  virtual ~IGizmoDrawer() = default;
  virtual void OnDrawGizmos() = 0;
};

struct GizmoLine {
  Vector3 from;
  Vector3 to;
  Color color;
  // Where the line falls on the screen, mapped when it is added through the camera set then
  // (without one, world x and y are screen pixels, as for overlay canvases).
  Vector2 screenFrom;
  Vector2 screenTo;
};

// The drawing state of the current gizmo pass. Outside a pass every call is ignored.
class Gizmos {
 public:
  static Color color();
  static void SetColor(Color color);
  static void SetCamera(Camera* camera);
  static void DrawLine(Vector3 from, Vector3 to);
};

// One player's gizmo pass.
class GizmoPass {
 public:
  // Lines are this wide in screen pixels, centred on the line.
  static constexpr float kLineWidth = 2;

  explicit GizmoPass(Player& player);
  // The current player's pass, created on first use; null outside a player.
  static GizmoPass* Current();

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // The lines of the last run.
  const std::vector<GizmoLine>& lines() const { return lines_; }

  // Asks every drawer of the world for its lines (each drawer starts with opaque white and no
  // camera), then draws them over `screen`. The render system calls it after the UI while the
  // pass is enabled.
  void Run(RenderTexture& screen);

 private:
  friend class Gizmos;
  void Collect();
  void Draw(RenderTexture& screen) const;

  bool enabled_ = false;
  bool collecting_ = false;
  Color color_ = Color::white();
  Ptr<Camera> camera_;
  std::vector<GizmoLine> lines_;
};

}  // namespace engine

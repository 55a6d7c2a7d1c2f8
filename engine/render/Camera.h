#pragma once
// Orthographic cameras. Each renders its world renderers and camera-space canvases into its
// target (or the screen), then runs its post-process chain: the frame's source target and a
// destination target, in component order, the last destination being the camera's output.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class RenderTexture;

// Implemented by components on a camera's object that process its finished frame; they must
// write every pixel of `destination` (Graphics::Blit copies).
class IPostProcessEffect {
 public:
  virtual ~IPostProcessEffect() = default;
  virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
};

enum class CameraClearFlags { SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public MonoBehaviour {
 public:
  using PostProcess = std::function<void(RenderTexture& source, RenderTexture& destination)>;

  Camera();
  ~Camera() override;

  std::string_view TypeName() const override { return "Camera"; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // The camera with the "MainCamera" tag, else the first enabled one; null when none.
  static Camera* main();
  static std::vector<Camera*> allCameras();

  float depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
  float orthographicSize = 5;
  std::shared_ptr<RenderTexture> targetTexture;  // null renders to the screen

  // Run-time post-process passes, after the effect components; ids for removal.
  int AddPostProcess(PostProcess pass);
  void RemovePostProcess(int id);
  bool hasPostProcess() const;
  void RunPostProcess(RenderTexture& source, RenderTexture& destination);

  int pixelWidth() const;
  int pixelHeight() const;
  // World to target pixels (x right, y up, origin bottom-left) and back; z is the view depth.
  Matrix4x4 worldToScreenMatrix() const;
  Vector3 WorldToScreenPoint(Vector3 world) const { return worldToScreenMatrix().MultiplyPoint3x4(world); }
  Vector3 ScreenToWorldPoint(Vector3 screen) const { return worldToScreenMatrix().inverse().MultiplyPoint3x4(screen); }

 private:
  struct Pass {
    int id;
    // Shared so that a pass removed while it runs stays alive until it returns.
    std::shared_ptr<const PostProcess> fn;
  };
  // One step of a frame's chain: an effect component (while it lives) or a run-time pass.
  struct Stage {
    Ptr<Behaviour> alive;
    IPostProcessEffect* effect = nullptr;
    std::shared_ptr<const PostProcess> fn;
  };
  std::vector<Pass> passes_;
  int nextPass_ = 1;
  // Kept across frames so that a chain allocates nothing once it has run.
  std::vector<Stage> chain_;
  std::shared_ptr<RenderTexture> scratch_[2];
};

}  // namespace engine

#pragma once
// Canvases: the root of a UI hierarchy, sized to the screen (overlay and camera modes) or placed
// in the world.
#include <vector>

#include "engine/math/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"

namespace engine {

class Camera;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "Canvas"; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ptr<Camera> worldCamera;
  float planeDistance = 100;
  int sortingOrder = 0;
  bool pixelPerfect = false;
  float referencePixelsPerUnit = 100;

  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float value);
  RectTransform* rectTransform() const { return gameObject()->rectTransform(); }
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The camera that maps screen points for this canvas: null for overlay canvases.
  Camera* eventCamera() const;
  // Canvas pixels on the screen.
  Rect pixelRect() const;
  // World to target pixels for drawing and raycasts.
  Matrix4x4 worldToScreenMatrix() const;

  // Places a root screen-space canvas over the screen (or its camera's view) at its scale factor.
  void UpdateRootPlacement();
  // Every enabled root canvas of the current world, ordered by sorting order (draw order).
  static std::vector<Canvas*> RootCanvases();
  // The same into a list the caller keeps, for code that runs on every frame.
  static void RootCanvases(std::vector<Canvas*>& out);
  // Runs pending layout and mesh rebuilds now.
  static void ForceUpdateCanvases();

 private:
  float scaleFactor_ = 1;
};

}  // namespace engine

#pragma once
// Canvases: the root of a UI hierarchy, sized to the screen (overlay and camera modes) or placed
// in the world; canvas scalers set the scale factor; canvas groups fade and gate input for a
// subtree.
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
  // Runs pending layout and mesh rebuilds now.
  static void ForceUpdateCanvases();

 private:
  float scaleFactor_ = 1;
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "CanvasScaler"; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override { Handle(); }
  void Update() override { Handle(); }
  void Handle();

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;  // 0 width, 1 height, logarithmic blend between
  float referencePixelsPerUnit = 100;
};

class CanvasGroup : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "CanvasGroup"; }
  void VisitFields(FieldVisitor& v) override;

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Product of the alphas of the groups on `t` and its ancestors (stopping after a group that
  // ignores its parents).
  static float CombinedAlpha(const Transform* t);
  static bool GroupsAllowInteraction(const Transform* t);
  static bool GroupsBlockRaycasts(const Transform* t);
};

}  // namespace engine

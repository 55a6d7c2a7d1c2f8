#pragma once
// Graphics: a UI component that owns a mesh built on demand. Changes only set dirty flags; the
// toolkit rebuilds dirty meshes once per frame (FramePhase::CanvasUpdate) through OnPopulateMesh
// and the object's mesh modifiers, in component order.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/UIVertex.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class Texture;

class Graphic : public MonoBehaviour {
 public:
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }
  void OnTransformParentChanged() override;
  void OnCanvasHierarchyChanged() override { canvas_.reset(); }

  Color color() const { return m_Color; }
  void SetColor(Color value);
  bool raycastTarget() const { return m_RaycastTarget; }
  void SetRaycastTarget(bool value) { m_RaycastTarget = value; }

  // The material set on this graphic, else the toolkit's default material.
  std::shared_ptr<Material> material() const;
  void SetMaterial(std::shared_ptr<Material> material);
  virtual std::shared_ptr<Material> defaultMaterial() const;
  bool hasOwnMaterial() const { return m_Material != nullptr; }
  // The texture the mesh samples: white unless a subclass supplies one.
  virtual std::shared_ptr<Texture> mainTexture() const;

  RectTransform* rectTransform() const { return gameObject()->rectTransform(); }
  Canvas* canvas() const;
  // Draw order among the canvas's graphics, set each time the canvas is walked; -1 when not drawn.
  int depth() const { return depth_; }
  void SetDepth(int d) { depth_ = d; }

  void SetAllDirty();
  void SetVerticesDirty();
  void SetMaterialDirty();
  virtual void SetLayoutDirty();
  bool verticesDirty() const { return verticesDirty_; }

  // Rebuilds the mesh when its vertices are dirty; the toolkit calls it.
  virtual void Rebuild();
  // Forces a rebuild now, dirty or not.
  void UpdateGeometry();
  const std::vector<UIVertex>& meshVertices() const { return vertices_; }
  const std::vector<std::uint32_t>& meshIndices() const { return indices_; }

  // Inside the rectangle and not vetoed by a raycast filter or a canvas group on the way up.
  virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera);
  Rect GetPixelAdjustedRect() const;
  Vector2 PixelAdjustPoint(Vector2 point) const;
  virtual void SetNativeSize() {}
  // Fades the draw colour multiplier to `target` over `duration` seconds (at once for 0 or
  // while inactive); a new fade replaces a running one.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // The draw colour multiplier a selectable's transition sets (kept apart from color()).
  Color transitionColor() const { return transitionColor_; }

 protected:
  virtual void OnPopulateMesh(VertexHelper& vh);
  virtual void UpdateMaterial() {}

 private:
  void StartFade(Color target, float duration, bool ignoreTimeScale);
  Routine Fade(Color from, Color to, float duration, bool ignoreTimeScale);
  Coroutine fade_;

 protected:
  Color m_Color = Color::white();
  std::shared_ptr<Material> m_Material;
  bool m_RaycastTarget = true;

 private:
  mutable Ptr<Canvas> canvas_;
  int depth_ = -1;
  bool verticesDirty_ = true;
  bool registered_ = false;
  Color transitionColor_ = Color::white();
  std::vector<UIVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine

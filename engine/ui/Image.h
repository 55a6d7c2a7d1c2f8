/*
 * Declares a graphic whose mesh, preferred size and hit test derive from one sprite, so the same
 * object can serve the renderer, the layout system and raycasts. Code that needs the sprite reads
 * it through overrideSprite(), which lets a temporary sprite replace the assigned one without
 * losing it. Private state changes through setters that mark the mesh dirty, and OnPopulateMesh
 * later hands the work to one of the private generators.
 */
#pragma once
// Images draw a sprite (simple, nine-sliced, tiled or filled).
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace engine {

class Image : public MaskableGraphic, public ILayoutElement, public ICanvasRaycastFilter {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial90: BottomLeft 0, TopLeft 1,
  // TopRight 2, BottomRight 3. Radial180 and Radial360: Bottom 0, Left/Right 1, Top 2, Right/Left 3.

  std::string_view TypeName() const override { return "Image"; }
  void VisitFields(FieldVisitor& v) override;

  const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  // Returns a reference to the member, not a copy, so a later sprite setter shows through it.
  // Setting the override to null brings m_Sprite back.
  const std::shared_ptr<Sprite>& overrideSprite() const { return m_OverrideSprite ? m_OverrideSprite : m_Sprite; }
  void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
  bool hasBorder() const;

  Type type() const { return m_Type; }
  void SetType(Type t);
  bool preserveAspect() const { return m_PreserveAspect; }
  void SetPreserveAspect(bool v);
  bool fillCenter() const { return m_FillCenter; }
  void SetFillCenter(bool v);
  FillMethod fillMethod() const { return m_FillMethod; }
  void SetFillMethod(FillMethod m);
  float fillAmount() const { return m_FillAmount; }
  void SetFillAmount(float v);
  bool fillClockwise() const { return m_FillClockwise; }
  void SetFillClockwise(bool v);
  int fillOrigin() const { return m_FillOrigin; }
  void SetFillOrigin(int v);
  // Needs no setter: it affects raycasts and not the mesh, so nothing has to be marked dirty.
  float alphaHitTestMinimumThreshold = 0;
  float pixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
  void SetPixelsPerUnitMultiplier(float v);

  // Sprite pixels per canvas unit.
  float pixelsPerUnit() const;
  std::shared_ptr<Texture> mainTexture() const override;
  void SetNativeSize() override;
  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  // Negative means no opinion; LayoutUtility::GetLayoutProperty skips such values.
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  void GenerateSimple(VertexHelper& vh, bool preserveAspect);
  void GenerateSliced(VertexHelper& vh);
  void GenerateTiled(VertexHelper& vh);
  void GenerateFilled(VertexHelper& vh);
  Rect DrawingRect(bool preserveAspect) const;

  std::shared_ptr<Sprite> m_Sprite;
  std::shared_ptr<Sprite> m_OverrideSprite;
  Type m_Type = Type::Simple;
  bool m_PreserveAspect = false;
  bool m_FillCenter = true;
  FillMethod m_FillMethod = FillMethod::Radial360;
  float m_FillAmount = 1;
  bool m_FillClockwise = true;
  // Its meaning depends on m_FillMethod. Linear fills treat values other than 1 as 0, while radial
  // ones clamp to 0..3.
  int m_FillOrigin = 0;
  float m_PixelsPerUnitMultiplier = 1;
};

}  // namespace engine

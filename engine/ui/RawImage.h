/*
 * Extends the maskable graphic with a texture and a UV rectangle, both changed through setters so
 * that the mesh and material can follow.
 */
#pragma once
// Draws a region of a texture.
#include <memory>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

class Texture;

class RawImage : public MaskableGraphic {
 public:
  std::string_view TypeName() const override { return "RawImage"; }
  void VisitFields(FieldVisitor& v) override;

  // Null when none is assigned; mainTexture() falls back to the base class instead.
  const std::shared_ptr<Texture>& texture() const { return m_Texture; }
  void SetTexture(std::shared_ptr<Texture> texture);
  Rect uvRect() const { return m_UVRect; }
  void SetUVRect(Rect r);
  std::shared_ptr<Texture> mainTexture() const override;
  void SetNativeSize() override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::shared_ptr<Texture> m_Texture;
  // In normalized texture coordinates; the default covers the whole texture.
  Rect m_UVRect{0, 0, 1, 1};
};

}  // namespace engine

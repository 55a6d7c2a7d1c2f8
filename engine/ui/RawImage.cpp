/*
 * Draws a texture region as a single quad; the setters mark only the affected parts dirty, and
 * OnPopulateMesh rebuilds the quad from the current fields.
 */
#include "engine/ui/RawImage.h"

#include <utility>

#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/QuadMesh.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RawImage);

void RawImage::VisitFields(FieldVisitor& v) {
  MaskableGraphic::VisitFields(v);
  v.Field("m_Texture", m_Texture);
  v.Field("m_UVRect", m_UVRect);
}

void RawImage::SetTexture(std::shared_ptr<Texture> t) {
  // Setting the same texture again costs no rebuild.
  if (m_Texture == t) return;
  m_Texture = std::move(t);
  SetVerticesDirty();
  SetMaterialDirty();
}
void RawImage::SetUVRect(Rect r) {
  if (m_UVRect == r) return;
  m_UVRect = r;
  SetVerticesDirty();
}
// With no texture assigned, the base class supplies one.
std::shared_ptr<Texture> RawImage::mainTexture() const { return m_Texture ? m_Texture : Graphic::mainTexture(); }

void RawImage::SetNativeSize() {
  auto t = mainTexture();
  if (!t) return;
  RectTransform* rt = rectTransform();
  // The anchors must coincide first, because sizeDelta equals the size only then. A texture 256
  // wide with a UV width of 0.5 gives a width of 128.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({t->width() * m_UVRect.width, t->height() * m_UVRect.height});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  Rect r = GetPixelAdjustedRect();
  AddQuad(vh, r.min(), r.max(), m_Color, {m_UVRect.xMin(), m_UVRect.yMin()}, {m_UVRect.xMax(), m_UVRect.yMax()});
}

}  // namespace engine

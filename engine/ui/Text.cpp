/*
 * Connects a text component to the text generator and to the canvas's rebuild cycle. Setters store
 * a value and mark the mesh, the layout or both as dirty; a later rebuild calls OnPopulateMesh,
 * which lays the string out in canvas pixels and converts the quads to local units. Size queries
 * take the same settings through a second generator. Enabled texts are listed in the player's
 * registry, so that RefreshTextsOnFontChange can find those whose atlas coordinates are out of
 * date.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/render/RenderAssets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(Text);

void Text::VisitFields(FieldVisitor& v) {
  MaskableGraphic::VisitFields(v);
  v.Field("m_Text", m_Text);
  v.Field("m_Font", m_Font);
  v.Field("m_FontSize", m_FontSize);
  v.Field("m_FontStyle", m_FontStyle);
  v.Field("m_LineSpacing", m_LineSpacing);
  v.Field("m_RichText", m_RichText);
  v.Field("m_Alignment", m_Alignment);
  v.Field("m_HorizontalOverflow", m_HorizontalOverflow);
  v.Field("m_VerticalOverflow", m_VerticalOverflow);
}

void Text::OnEnable() {
  CanvasUpdateRegistry::Get(gameObject()->world().player()).texts.push_back(this);
  MaskableGraphic::OnEnable();
}
void Text::OnDisable() {
  // Must mirror OnEnable: the registry holds raw pointers, and RefreshTextsOnFontChange
  // dereferences each one it finds.
  std::erase(CanvasUpdateRegistry::Get(gameObject()->world().player()).texts, this);
  MaskableGraphic::OnDisable();
}

void Text::SetText(std::string value) {
  if (m_Text == value) return;
  m_Text = std::move(value);
  SetVerticesDirty();
  SetLayoutDirty();
}
void Text::SetFont(std::shared_ptr<Font> f) {
  if (m_Font == f) return;
  m_Font = std::move(f);
  // A font brings its own atlas texture, so more than vertices and layout is affected.
  SetAllDirty();
}
void Text::SetFontSize(int size) {
  if (m_FontSize == size) return;
  m_FontSize = size;
  SetVerticesDirty();
  SetLayoutDirty();
}
void Text::SetFontStyle(FontStyle s) {
  if (m_FontStyle == s) return;
  m_FontStyle = s;
  SetVerticesDirty();
  SetLayoutDirty();
}
void Text::SetLineSpacing(float v) {
  if (m_LineSpacing == v) return;
  m_LineSpacing = v;
  SetVerticesDirty();
  SetLayoutDirty();
}
void Text::SetSupportRichText(bool v) {
  if (m_RichText == v) return;
  m_RichText = v;
  SetVerticesDirty();
  SetLayoutDirty();
}
void Text::SetAlignment(TextAnchor a) {
  if (m_Alignment == a) return;
  m_Alignment = a;
  // No layout update: alignment moves the lines inside the rectangle but leaves the preferred size
  // unchanged.
  SetVerticesDirty();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
  if (m_HorizontalOverflow == m) return;
  m_HorizontalOverflow = m;
  SetVerticesDirty();
  SetLayoutDirty();
}
void Text::SetVerticalOverflow(VerticalWrapMode m) {
  if (m_VerticalOverflow == m) return;
  m_VerticalOverflow = m;
  SetVerticesDirty();
  SetLayoutDirty();
}

float Text::pixelsPerUnit() const {
  Canvas* c = canvas();
  // Without a canvas, one local unit counts as one pixel.
  if (!c) return 1;
  return c->rootCanvas()->scaleFactor();
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
  TextGenerationSettings s;
  s.font = font();
  s.color = m_Color;
  s.fontSize = m_FontSize;
  s.lineSpacing = m_LineSpacing;
  s.richText = m_RichText;
  s.scaleFactor = pixelsPerUnit();
  s.fontStyle = m_FontStyle;
  s.textAnchor = m_Alignment;
  s.horizontalOverflow = m_HorizontalOverflow;
  s.verticalOverflow = m_VerticalOverflow;
  // Extents stay in local units here; the generator multiplies them by scaleFactor itself, so
  // scaling them beforehand would count the factor twice.
  s.generationExtents = extents;
  s.pivot = rectTransform() ? rectTransform()->pivot() : Vector2{0.5f, 0.5f};
  return s;
}

std::shared_ptr<Texture> Text::mainTexture() const { return font()->texture(); }

void Text::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  auto f = font();
  Rect r = rectTransform()->rect();
  generator_.Populate(m_Text, GetGenerationSettings(r.size()));
  builtFont_ = f.get();
  // Read after Populate, because fetching glyphs there can change the atlas. An earlier reading
  // would make this text look stale because of its own build.
  builtFontVersion_ = f->version();
  const float unitsPerPixel = 1.0f / pixelsPerUnit();
  const auto& verts = generator_.verts();
  auto& out = vh.mutableVertices();
  auto& idx = vh.mutableIndices();
  out.resize(verts.size());
  idx.resize(verts.size() / 4 * 6);
  for (std::size_t i = 0; i < verts.size(); ++i) {
    out[i] = verts[i];
    // The generator works in pixels. At a scale factor of 2, a vertex at x = 30 ends up at 15
    // local units.
    out[i].position = out[i].position * unitsPerPixel;
  }
  // Two triangles for each quad, sharing the diagonal between corners 0 and 2. Quad 1 uses
  // vertices 4 to 7 and gets the indices 4, 5, 6, 6, 7, 4.
  for (std::size_t q = 0; q < verts.size() / 4; ++q) {
    auto b = static_cast<std::uint32_t>(q * 4);
    std::uint32_t* t = &idx[q * 6];
    t[0] = b;
    t[1] = b + 1;
    t[2] = b + 2;
    t[3] = b + 2;
    t[4] = b + 3;
    t[5] = b;
  }
}

float Text::preferredWidth() const { return layoutGenerator_.GetPreferredWidth(m_Text, GetGenerationSettings({0, 0})); }

float Text::preferredHeight() const { return GetPreferredHeight(rectTransform()->rect().width); }

float Text::GetPreferredHeight(float width) const {
  // The zero height does no harm, since the generator switches vertical overflow on for this
  // query.
  return layoutGenerator_.GetPreferredHeight(m_Text, GetGenerationSettings({width, 0}));
}

void Text::RefreshTextsOnFontChange() {
  CanvasUpdateRegistry* registry = CanvasUpdateRegistry::Current();
  if (!registry) return;
  for (Text* t : registry->texts) {
    auto f = t->font();
    // Only a text built with this same font is marked here; one whose font was replaced was
    // already marked by SetFont. The stored pointer is compared and never dereferenced.
    if (t->builtFont_ == f.get() && t->builtFontVersion_ != f->version()) t->SetVerticesDirty();
  }
}

}  // namespace engine

/*
 * Builds a grid mesh from four cut lines per axis, held in two static arrays, one for positions
 * and one for texture coordinates. OnPopulateMesh fills both arrays first and then emits a quad
 * for each cell through AddQuad. The inner cuts come from the fill percentages, not from the
 * sprite's borders.
 */
#include "ui/graphics/FillChangeImage.h"

#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(FillChangeImage);

std::array<Vector2, 4> FillChangeImage::s_VertScratch{};
std::array<Vector2, 4> FillChangeImage::s_UVScratch{};

namespace {

// Inside the editor range nothing changes; NaN counts as 0.
float EditorRange(float percent) { return percent > 0 ? (percent < 0.5f ? percent : 0.5f) : 0.0f; }

}  // namespace

// The image base saves a fill-centre flag under the same name: one key carries this class's
// flag, so a saved object never holds the name twice.
void FillChangeImage::VisitFields(FieldVisitor& v) {
  SetFillCenter(m_FillCenter);  // a missing key then keeps this class's default
  Image::VisitFields(v);
  // The base has just read the shared key into its own flag, so it is copied back. When writing,
  // the call above has already put this class's value there.
  if (v.IsReading()) m_FillCenter = fillCenter();
  v.Field("XFillPercent", XFillPercent);
  v.Field("YFillPercent", YFillPercent);
}

bool FillChangeImage::IsRaycastLocationValid(Vector2, Camera*) { return true; }

void FillChangeImage::AddQuad(VertexHelper& vh, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin,
                              Vector2 uvMax) {
  // Indices are relative to what the mesh already holds: the second quad starts at 4 and uses (4,
  // 5, 6) and (6, 7, 4).
  const auto start = static_cast<std::uint32_t>(vh.currentVertCount());
  vh.AddVert({posMin.x, posMin.y, 0}, color, {uvMin.x, uvMin.y});
  vh.AddVert({posMin.x, posMax.y, 0}, color, {uvMin.x, uvMax.y});
  vh.AddVert({posMax.x, posMax.y, 0}, color, {uvMax.x, uvMax.y});
  vh.AddVert({posMax.x, posMin.y, 0}, color, {uvMax.x, uvMin.y});
  vh.AddTriangle(start, start + 1, start + 2);
  vh.AddTriangle(start + 2, start + 3, start);
}

void FillChangeImage::OnPopulateMesh(VertexHelper& vh) {
  Vector4 outer, padding;
  if (const auto& s = overrideSprite(); s && s->texture()) {
    outer = s->outerUV();
    padding = s->padding();
  }
  const Rect r = GetPixelAdjustedRect();
  float p = pixelsPerUnit();
  if (!(p > 0) || !std::isfinite(p)) p = 1;  // no division by nothing
  // At 0.5 both inner cuts meet in the middle and the centre cell has no size.
  const float xf = EditorRange(XFillPercent), yf = EditorRange(YFillPercent);
  // Padding moves only the outer cuts. Width 200 at 0.1 without padding gives 0, 20, 180 and 200.
  s_VertScratch[0] = {padding.x / p, padding.y / p};
  s_VertScratch[1] = {r.width * xf, r.height * yf};
  s_VertScratch[2] = {r.width - r.width * xf, r.height - r.height * yf};
  s_VertScratch[3] = {r.width - padding.z / p, r.height - padding.w / p};
  // The cuts so far count from the rectangle's corner; with x = -100 the example becomes -100,
  // -80, 80 and 100.
  for (auto& line : s_VertScratch) line += Vector2{r.x, r.y};
  s_UVScratch[0] = {outer.x, outer.y};
  // The same fractions cut the texture: an outer range of 0.25 to 0.75 at 0.1 is cut at 0.3 and
  // 0.7.
  s_UVScratch[1] = {Mathf::Lerp(outer.x, outer.z, xf), Mathf::Lerp(outer.y, outer.w, yf)};
  s_UVScratch[2] = {Mathf::Lerp(outer.x, outer.z, 1 - xf), Mathf::Lerp(outer.y, outer.w, 1 - yf)};
  s_UVScratch[3] = {outer.z, outer.w};

  vh.Clear();
  const Color32 color = m_Color;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Skipping the centre leaves 8 quads instead of 9.
      if (i == 1 && j == 1 && !m_FillCenter) continue;
      AddQuad(vh, {s_VertScratch[i].x, s_VertScratch[j].y}, {s_VertScratch[i + 1].x, s_VertScratch[j + 1].y}, color,
              {s_UVScratch[i].x, s_UVScratch[j].y}, {s_UVScratch[i + 1].x, s_UVScratch[j + 1].y});
    }
}

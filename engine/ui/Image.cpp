/*
 * Builds the mesh of a sprite graphic and answers the layout and hit-test questions that depend on
 * the same sprite. Setters compare, store and mark the graphic dirty; the mesh follows later, when
 * OnPopulateMesh picks a generator from m_Type. Simple and filled meshes start from DrawingRect,
 * which applies aspect ratio and padding. Sliced and tiled ones take the full pixel-adjusted
 * rectangle and convert border pixels to canvas units through pixelsPerUnit(). The filled
 * generator relies on RayExit to turn angles into points on the rectangle's edge.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/QuadMesh.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image);

namespace {
constexpr int kMaxTiledVertices = 65000;

// The point where a ray from `c` (inside or on the rectangle) at `angle` leaves the rectangle.
Vector2 RayExit(Rect r, Vector2 c, float angle) {
  // The nearest side in the ray's direction wins. From (50, 25) in a 100 by 50 rectangle at the
  // origin, at 45 degrees, the right side is 70.7 away and the top 35.4, so the exit is (75, 50).
  float dx = std::cos(angle), dy = std::sin(angle);
  float t = 1e30f;
  // The margins matter when `c` lies on a side: cos(pi/2) in float is about -4e-8, and without
  // them the left side would give a distance of 0 and pull the point back onto `c`.
  if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dx);
  if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dy);
  if (t > 1e29f) t = 0;
  return {c.x + dx * t, c.y + dy * t};
}
}  // namespace

// Fields are handed over directly, past the setters, so the clamps and dirty marks do not run
// here. The override sprite is not among them.
void Image::VisitFields(FieldVisitor& v) {
  MaskableGraphic::VisitFields(v);
  v.Field("m_Sprite", m_Sprite);
  v.Field("m_Type", m_Type);
  v.Field("m_PreserveAspect", m_PreserveAspect);
  v.Field("m_FillCenter", m_FillCenter);
  v.Field("m_FillMethod", m_FillMethod);
  v.Field("m_FillAmount", m_FillAmount);
  v.Field("m_FillClockwise", m_FillClockwise);
  v.Field("m_FillOrigin", m_FillOrigin);
  v.Field("m_PixelsPerUnitMultiplier", m_PixelsPerUnitMultiplier);
  v.Field("alphaHitTestMinimumThreshold", alphaHitTestMinimumThreshold);
}

void Image::SetSprite(std::shared_ptr<Sprite> s) {
  if (m_Sprite == s) return;
  m_Sprite = std::move(s);
  // A new sprite can bring a new texture as well as a new shape, so marking the vertices alone
  // would not do.
  SetAllDirty();
}
void Image::SetOverrideSprite(std::shared_ptr<Sprite> s) {
  if (m_OverrideSprite == s) return;
  m_OverrideSprite = std::move(s);
  SetAllDirty();
}
void Image::SetType(Type t) {
  if (m_Type == t) return;
  m_Type = t;
  SetVerticesDirty();
}
void Image::SetPreserveAspect(bool v) {
  if (m_PreserveAspect == v) return;
  m_PreserveAspect = v;
  SetVerticesDirty();
}
void Image::SetFillCenter(bool v) {
  if (m_FillCenter == v) return;
  m_FillCenter = v;
  SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
  if (m_FillMethod == m) return;
  m_FillMethod = m;
  // An origin number names a different edge or corner under another method, so the old one is
  // dropped. Set the method first, then the origin.
  m_FillOrigin = 0;
  SetVerticesDirty();
}
void Image::SetFillAmount(float v) {
  // Clamping comes before the comparison: 1.5 on a full image becomes 1 and causes no rebuild.
  v = std::clamp(v, 0.0f, 1.0f);
  if (m_FillAmount == v) return;
  m_FillAmount = v;
  SetVerticesDirty();
}
void Image::SetFillClockwise(bool v) {
  if (m_FillClockwise == v) return;
  m_FillClockwise = v;
  SetVerticesDirty();
}
void Image::SetFillOrigin(int v) {
  if (m_FillOrigin == v) return;
  m_FillOrigin = v;
  SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float v) {
  // The floor keeps the value usable as a divisor in the size and border conversions.
  v = std::max(0.01f, v);
  if (m_PixelsPerUnitMultiplier == v) return;
  m_PixelsPerUnitMultiplier = v;
  SetVerticesDirty();
}

bool Image::hasBorder() const {
  const auto& s = overrideSprite();
  if (!s) return false;
  Vector4 b = s->border();
  return b.x + b.y + b.z + b.w > 0;
}

float Image::pixelsPerUnit() const {
  // A sprite with 200 pixels per unit on a canvas with 100 reference pixels gives 2, so 64 sprite
  // pixels cover 32 units. A missing sprite or canvas counts as 100.
  float spritePpu = overrideSprite() ? overrideSprite()->pixelsPerUnit() : 100.0f;
  float refPpu = 100;
  if (Canvas* c = canvas()) refPpu = c->referencePixelsPerUnit;
  return spritePpu / refPpu;
}

std::shared_ptr<Texture> Image::mainTexture() const {
  if (const auto& s = overrideSprite(); s && s->texture()) return s->texture();
  return Graphic::mainTexture();
}

void Image::SetNativeSize() {
  const auto& s = overrideSprite();
  if (!s) return;
  float ppu = pixelsPerUnit() * m_PixelsPerUnitMultiplier;
  Vector2 size{s->rect().width / ppu, s->rect().height / ppu};
  RectTransform* rt = rectTransform();
  if (rt->anchorMax() == rt->anchorMin() && rt->sizeDelta() == size) return;  // already native: nothing to redo
  // The anchors are brought together first, because sizeDelta equals the size only while they
  // coincide; with stretched anchors it is added to the span between them.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(size);
  SetAllDirty();
}

float Image::preferredWidth() const {
  const auto& s = overrideSprite();
  if (!s) return 0;
  // Sliced and tiled sprites can shrink or repeat their middle, so they ask for the sprite's
  // minSize instead of its full rectangle.
  if (m_Type == Type::Sliced || m_Type == Type::Tiled) return s->minSize().x / pixelsPerUnit();
  return s->rect().width / pixelsPerUnit();
}
float Image::preferredHeight() const {
  const auto& s = overrideSprite();
  if (!s) return 0;
  if (m_Type == Type::Sliced || m_Type == Type::Tiled) return s->minSize().y / pixelsPerUnit();
  return s->rect().height / pixelsPerUnit();
}

bool Image::IsRaycastLocationValid(Vector2 sp, Camera* eventCamera) {
  if (alphaHitTestMinimumThreshold <= 0) return true;
  if (alphaHitTestMinimumThreshold > 1) return false;
  const auto& s = overrideSprite();
  if (!s || !s->texture()) return true;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), sp, eventCamera, local)) return false;
  Rect r = GetPixelAdjustedRect();
  if (r.width <= 0 || r.height <= 0) return false;
  // The point becomes a 0 to 1 position in the rectangle, then a place in the sprite's outer UV
  // range: halfway across, with u running from 0.2 to 0.6, it samples at 0.4.
  float nx = (local.x - r.x) / r.width, ny = (local.y - r.y) / r.height;
  Vector4 uv = s->outerUV();
  float u = uv.x + (uv.z - uv.x) * nx, v = uv.y + (uv.w - uv.y) * ny;
  const Texture2D& tex = *s->texture();
  if (!tex.isReadable()) {
    Debug::LogError("Image: alpha hit test needs a readable texture '" + tex.name() + "'");
    // Without readable pixels the point counts as a hit, so the image still receives input.
    return true;
  }
  return tex.GetPixelBilinear(u, v).a >= alphaHitTestMinimumThreshold;
}

Rect Image::DrawingRect(bool preserve) const {
  Rect r = GetPixelAdjustedRect();
  const auto& s = overrideSprite();
  if (!s) return r;
  // Padding is in sprite pixels, ordered left, bottom, right, top. A left margin of 10 on a sprite
  // 100 pixels wide insets a 200 unit rectangle by 20.
  Vector4 pad = s->padding();
  Vector2 size{s->rect().width, s->rect().height};
  if (size.x <= 0 || size.y <= 0) return r;
  // The side that is too long for the sprite's ratio is cut, and the pivot splits the slack. A 200
  // by 100 sprite in a 100 by 100 rectangle gets height 50, and pivot.y 0.5 moves it up by 25.
  if (preserve) {
    float spriteRatio = size.x / size.y, rectRatio = r.width / r.height;
    Vector2 pivot = rectTransform()->pivot();
    if (spriteRatio > rectRatio) {
      float h = r.width / spriteRatio;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    } else {
      float w = r.height * spriteRatio;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    }
  }
  // Trimmed transparent margins shrink the quad in proportion.
  return Rect::MinMaxRect(r.x + r.width * pad.x / size.x, r.y + r.height * pad.y / size.y,
                          r.xMax() - r.width * pad.z / size.x, r.yMax() - r.height * pad.w / size.y);
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  if (!overrideSprite()) {
    Graphic::OnPopulateMesh(vh);
    return;
  }
  switch (m_Type) {
    case Type::Simple:
      GenerateSimple(vh, m_PreserveAspect);
      break;
    case Type::Sliced:
      // Without a border there is nothing to slice: the sprite is stretched, and m_PreserveAspect
      // is not consulted.
      hasBorder() ? GenerateSliced(vh) : GenerateSimple(vh, false);
      break;
    case Type::Tiled:
      GenerateTiled(vh);
      break;
    case Type::Filled:
      GenerateFilled(vh);
      break;
  }
}

void Image::GenerateSimple(VertexHelper& vh, bool preserve) {
  Rect r = DrawingRect(preserve);
  Vector4 uv = overrideSprite()->outerUV();
  AddQuad(vh, r.min(), r.max(), m_Color, {uv.x, uv.y}, {uv.z, uv.w});
}

void Image::GenerateSliced(VertexHelper& vh) {
  const auto& s = overrideSprite();
  Vector4 outer = s->outerUV(), inner = s->innerUV(), pad = s->padding();
  Vector4 border = s->border() * (1.0f / (pixelsPerUnit() * m_PixelsPerUnitMultiplier));
  Rect r = GetPixelAdjustedRect();
  // Borders that do not fit shrink in proportion, as the rectangle gets smaller than the sprite.
  float bw = border.x + border.z, bh = border.y + border.w;
  // Borders of 20 and 20 in a width of 30 give k = 0.75 and become 15 each, leaving no width for
  // the middle column. Unscaled, the inner edges would cross.
  if (bw > r.width && bw > 0) {
    float k = r.width / bw;
    border.x *= k;
    border.z *= k;
  }
  if (bh > r.height && bh > 0) {
    float k = r.height / bh;
    border.y *= k;
    border.w *= k;
  }
  float ppu = pixelsPerUnit() * m_PixelsPerUnitMultiplier;
  pad = pad * (1.0f / ppu);
  // Four cut lines on an axis pair up with four UV stops. The outer cells keep their border
  // thickness while the middle row and column stretch.
  float xs[4] = {r.xMin() + pad.x, r.xMin() + border.x, r.xMax() - border.z, r.xMax() - pad.z};
  float ys[4] = {r.yMin() + pad.y, r.yMin() + border.y, r.yMax() - border.w, r.yMax() - pad.w};
  float us[4] = {outer.x, inner.x, inner.z, outer.z};
  float vs[4] = {outer.y, inner.y, inner.w, outer.w};
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      if (!m_FillCenter && x == 1 && y == 1) continue;
      AddQuad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, m_Color, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
    }
}

void Image::GenerateTiled(VertexHelper& vh) {
  const auto& s = overrideSprite();
  Vector4 outer = s->outerUV(), inner = s->innerUV();
  float ppu = pixelsPerUnit() * m_PixelsPerUnitMultiplier;
  Vector4 border = s->border() * (1.0f / ppu);
  Rect r = GetPixelAdjustedRect();
  // A tile is the sprite's middle without its borders: 64 pixels with borders of 16 on both sides,
  // at a ppu of 1, repeat every 32 units.
  float tileW = (s->rect().width - s->border().x - s->border().z) / ppu;
  float tileH = (s->rect().height - s->border().y - s->border().w) / ppu;
  float x0 = r.xMin() + border.x, x1 = r.xMax() - border.z, y0 = r.yMin() + border.y, y1 = r.yMax() - border.w;
  // A sprite with no middle gets one tile over the inner area. If that area is empty too, the size
  // stays at or below 0 and the check before the tile loop returns.
  if (tileW <= 0) tileW = x1 - x0;
  if (tileH <= 0) tileH = y1 - y0;
  if (hasBorder()) {
    float xs[4] = {r.xMin(), x0, x1, r.xMax()}, ys[4] = {r.yMin(), y0, y1, r.yMax()};
    float us[4] = {outer.x, inner.x, inner.z, outer.z}, vs[4] = {outer.y, inner.y, inner.w, outer.w};
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y)
        if (!(x == 1 && y == 1))
          AddQuad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, m_Color, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
  }
  if (!m_FillCenter || tileW <= 0 || tileH <= 0 || x1 <= x0 || y1 <= y0) return;
  double tiles = std::ceil((x1 - x0) / tileW) * std::ceil((y1 - y0) / tileH);
  if (tiles * 4 + vh.currentVertCount() > kMaxTiledVertices) {
    // Too many tiles for one mesh: grow the tile so that the count fits.
    float k = static_cast<float>(std::sqrt(tiles * 4 / (kMaxTiledVertices - vh.currentVertCount())));
    // For 200 by 200 tiles and an empty mesh, k is about 1.57 and rounds up to 2, leaving 100 by
    // 100 tiles and 40000 vertices.
    tileW *= std::ceil(k);
    tileH *= std::ceil(k);
  }
  for (float y = y0; y < y1; y += tileH) {
    float yt = std::min(y + tileH, y1);
    float vEnd = inner.y + (inner.w - inner.y) * (yt - y) / tileH;
    for (float x = x0; x < x1; x += tileW) {
      float xt = std::min(x + tileW, x1);
      // The last tile is cut, not squeezed: in a width of 100 with tiles of 32, the fourth is 4
      // wide and shows the first eighth of the inner range.
      float uEnd = inner.x + (inner.z - inner.x) * (xt - x) / tileW;
      AddQuad(vh, {x, y}, {xt, yt}, m_Color, {inner.x, inner.y}, {uEnd, vEnd});
    }
  }
}

void Image::GenerateFilled(VertexHelper& vh) {
  if (m_FillAmount < 0.001f) return;
  Rect r = DrawingRect(m_PreserveAspect);
  Vector4 uv = overrideSprite()->outerUV();
  auto uvAt = [&](Vector2 p) {
    float nx = r.width > 0 ? (p.x - r.x) / r.width : 0, ny = r.height > 0 ? (p.y - r.y) / r.height : 0;
    return Vector2{uv.x + (uv.z - uv.x) * nx, uv.y + (uv.w - uv.y) * ny};
  };
  if (m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical) {
    Vector2 p0 = r.min(), p1 = r.max();
    if (m_FillMethod == FillMethod::Horizontal) {
      float w = r.width * m_FillAmount;
      if (m_FillOrigin == 1)
        p0.x = r.xMax() - w;
      else
        p1.x = r.xMin() + w;
    } else {
      float h = r.height * m_FillAmount;
      if (m_FillOrigin == 1)
        p0.y = r.yMax() - h;
      else
        p1.y = r.yMin() + h;
    }
    // UVs come from the moved corners, so the sprite is cropped and not squashed. With a width of
    // 200, amount 0.25 and origin 1, the quad covers the rightmost 50 units and samples from 0.75
    // on.
    AddQuad(vh, p0, p1, m_Color, uvAt(p0), uvAt(p1));
    return;
  }
  constexpr float kPi = 3.14159265358979f;
  Vector2 centre = r.center();
  float start = 0, range = 2 * kPi;
  // The origin indexes tables of four, and its setter does not limit it.
  int o = std::clamp(m_FillOrigin, 0, 3);
  if (m_FillMethod == FillMethod::Radial360) {
    static constexpr float kStart[4] = {-0.5f, 1.0f, 0.5f, 0.0f};  // bottom, left, top, right (in pi)
    start = kStart[o] * kPi;
  } else if (m_FillMethod == FillMethod::Radial180) {
    static constexpr Vector2 kCentre[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    static constexpr float kStart[4] = {1.0f, 0.5f, 0.0f, -0.5f};
    centre = {r.x + r.width * kCentre[o].x, r.y + r.height * kCentre[o].y};
    start = kStart[o] * kPi;
    range = kPi;
  } else {
    static constexpr Vector2 kCentre[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr float kStart[4] = {0.5f, 0.0f, -0.5f, 1.0f};
    centre = {r.x + r.width * kCentre[o].x, r.y + r.height * kCentre[o].y};
    start = kStart[o] * kPi;
    range = kPi / 2;
  }
  // Clockwise fills sweep towards smaller angles from the start edge; counter-clockwise ones
  // start at the far edge of the range and sweep back.
  float sweep = range * m_FillAmount;
  // Either way a0 <= a1. Radial90 from the bottom left at amount 0.5 covers 45 to 90 degrees
  // clockwise and 0 to 45 counter-clockwise.
  float a0 = m_FillClockwise ? start - sweep : start - range;
  float a1 = m_FillClockwise ? start : start - range + sweep;
  if (m_FillMethod == FillMethod::Radial360 && !m_FillClockwise) {
    a0 = start;
    a1 = start + sweep;
  }
  std::vector<float> angles{a0};
  // atan2 stays within half a turn of 0 while the fan may not, so corners are tried at several
  // whole turns. A full clockwise Radial360 from the bottom spans -450 to -90 degrees, where a
  // corner at 45 is found as -315.
  for (int k = -8; k <= 8; ++k) {
    // Rectangle corners as seen from the centre, so that the fan follows the edges.
    for (Vector2 corner : {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMax(), r.yMin()}, Vector2{r.xMax(), r.yMax()},
                           Vector2{r.xMin(), r.yMax()}}) {
      Vector2 d = corner - centre;
      // A centre placed on a corner has no direction towards it.
      if (d.sqrMagnitude() < 1e-8f) continue;
      float a = std::atan2(d.y, d.x) + k * 2 * kPi;
      if (a > a0 + 1e-5f && a < a1 - 1e-5f) angles.push_back(a);
    }
  }
  angles.push_back(a1);
  // Corners arrive in table order, but the triangles join neighbours in the list.
  std::sort(angles.begin(), angles.end());
  auto c0 = static_cast<std::uint32_t>(vh.currentVertCount());
  vh.AddVert({centre.x, centre.y, 0}, m_Color, uvAt(centre));
  for (float a : angles) {
    Vector2 p = RayExit(r, centre, a);
    vh.AddVert({p.x, p.y, 0}, m_Color, uvAt(p));
  }
  // Rim vertices start at c0 + 1 and run counter-clockwise; naming the later one first makes the
  // triangles clockwise. A full square fan from the bottom has 6 rim points and 5 triangles.
  for (std::uint32_t i = 1; i < angles.size(); ++i) vh.AddTriangle(c0, c0 + i + 1, c0 + i);
}

}  // namespace engine

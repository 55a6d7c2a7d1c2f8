/*
 * Shows a text without its link marks and lays a button and an underline over each line that a
 * link occupies. ParseAndPrepare strips the marks and records each link's place in the shown text.
 * RefreshLayout then lays that text out in a generator of its own, measures the links' glyphs and
 * positions the children. Parsing must come first, since the recorded positions index
 * displayText_. Child objects are reused from one layout to the next, and surplus ones are hidden.
 */
#include "ui/text/UnderlineClickableText.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/events/Input.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/widgets/Button.h"
#include "ui/text/RichTextScan.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(UnderlineClickableText);

// Shared by all instances. While it is null, the images keep the sprite they have.
std::shared_ptr<Sprite> UnderlineClickableText::UnderlineImage;

namespace {

// Centre and half extents of one glyph in local units, with the text scale divided out.
struct GlyphBox {
  float cx, cy, hw, hh;
};

}  // namespace

void UnderlineClickableText::VisitFields(FieldVisitor& v) {
  MonoBehaviour::VisitFields(v);
  v.Field("rawText", rawText);
  v.Field("showUnderline", showUnderline);
  v.Field("underlineHeight", underlineHeight);
  v.Field("underlineOffset", underlineOffset);
  v.Field("clickZoneDebugColor", clickZoneDebugColor);
  v.Field("clickZonePadding", clickZonePadding);
}

void UnderlineClickableText::Start() {
  if (!FindText()) return;
  textComponent->SetSupportRichText(true);
  ParseAndPrepare();
  // MeasurePieces reads the text's rect, so the rect has to fit the new text before RefreshLayout
  // runs.
  LayoutRebuilder::ForceRebuildLayoutImmediate(textRect_.get());
  RefreshLayout();
}

// When no text component is found, only rawText changes, and Start can parse it later.
void UnderlineClickableText::SetText(std::string newText) {
  rawText = std::move(newText);
  ParseAndPrepare();
  if (textRect_) LayoutRebuilder::ForceRebuildLayoutImmediate(textRect_.get());
  RefreshLayout();
}

// The shown text does not depend on the size, so the links are measured again but not parsed
// again.
void UnderlineClickableText::OnRectTransformDimensionsChange() {
  if (!isActiveAndEnabled() || !textComponent || !textRect_) return;
  RefreshLayout();
}

void UnderlineClickableText::OnLinkClicked(const std::string& linkText, Vector2 screenPos) {
  if (mClickDel) mClickDel(linkText, screenPos);
}

std::vector<UnderlineClickableText::LinkView> UnderlineClickableText::links() const {
  std::vector<LinkView> out;
  // The start and length count UTF-16 units of the shown text, so they do not index the UTF-8
  // strings.
  for (const LinkInfo& l : links_)
    out.push_back({TextGenerator::ToUtf8(l.text), l.rawStartIndex, l.rawLength, l.color});
  return out;
}

bool UnderlineClickableText::FindText() {
  if (!textComponent) textComponent = gameObject()->GetComponent<Text>();
  if (!textComponent) return false;
  if (!textRect_) textRect_ = textComponent->rectTransform();
  return textRect_.get() != nullptr;
}

void UnderlineClickableText::ParseAndPrepare() {
  if (!FindText()) return;
  ++parseCount_;
  links_.clear();
  const std::u16string raw = TextGenerator::ToUtf16(rawText);
  const Color baseColor = textComponent->color();
  std::u16string shown;
  shown.reserve(raw.size());
  // `last` is the raw index up to which text has been copied. For "a<u>bc</u>d" the mark starts at
  // 1 and ends at 10: "a" is copied, the link gets start 1 and length 2, and the copy resumes at
  // 10, giving "abcd".
  std::size_t last = 0;
  for (const richtext::LinkMark& mark : richtext::FindLinkMarks(raw)) {
    shown.append(raw, last, mark.start - last);
    LinkInfo link;
    link.text = raw.substr(mark.innerStart, mark.innerLength);
    link.rawStartIndex = static_cast<int>(shown.size());
    link.rawLength = static_cast<int>(mark.innerLength);
    // Taken before the link's own text is appended, so a colour tag inside the link does not
    // change its underline.
    link.color = richtext::GetActiveTextColor(shown, baseColor);
    shown.append(link.text);
    links_.push_back(std::move(link));
    last = mark.end;
  }
  shown.append(raw, last);
  displayText_ = std::move(shown);
  displayTextUtf8_ = TextGenerator::ToUtf8(displayText_);
  textComponent->SetText(displayTextUtf8_);
}

UnderlineClickableText::LinkRange UnderlineClickableText::GetLinkVertexRange(const LinkInfo& link,
                                                                             const std::vector<int>& vertexStarts,
                                                                             int fullVertexCount) const {
  // The full layout's own per-character index gives what a counting text's vertex count would
  // (the glyphs before a point do not depend on wrapping), without two layouts per link, and a
  // literal "<" in the text cannot shift it.
  const int n = static_cast<int>(displayText_.size());
  const int a = std::clamp(link.rawStartIndex, 0, n);
  const int b = std::clamp(a + link.rawLength, a, n);
  // A position past the list stands for the end of the text. With starts 0, 4, 8, 12 and 16
  // vertices in all, a link at 1 of length 2 covers 4 to 12, and one on the last character covers
  // 12 to 16.
  auto at = [&](int i) { return i < static_cast<int>(vertexStarts.size()) ? vertexStarts[i] : fullVertexCount; };
  LinkRange r;
  r.vertexStart = std::clamp(at(a), 0, fullVertexCount);
  r.vertexEnd = std::clamp(at(b), r.vertexStart, fullVertexCount);
  return r;
}

// Gives one zone and one underline per link and line. The four lists in the result run in
// parallel: the same index means the same piece.
UnderlineClickableText::Pieces UnderlineClickableText::MeasurePieces() {
  Pieces out;
  const Rect rect = textRect_->rect();
  // The component's own settings and rect size are used so that the glyphs wrap and sit as they do
  // on screen.
  const TextGenerationSettings settings = textComponent->GetGenerationSettings(rect.size());
  TextGenerator generator;
  generator.Populate(std::u16string_view(displayText_), settings);
  const auto& verts = generator.verts();
  if (verts.empty()) return out;
  // Vertex positions are divided by this to get local units, so it must not be zero.
  const float s = settings.scaleFactor > 0 ? settings.scaleFactor : 1.0f;
  const float x0 = rect.xMin(), y0 = rect.yMin();
  // Centres are in local units, so the line threshold is too (half the font size).
  const float lineThreshold = static_cast<float>(textComponent->fontSize()) * 0.5f;
  // Compared with raw vertex positions, hence multiplied by the scale: 0.01 of a local unit.
  const float glyphThreshold = 0.01f * s;
  const int fullCount = generator.vertexCount();
  for (const LinkInfo& link : links_) {
    const LinkRange range = GetLinkVertexRange(link, generator.characterVertexStarts(), fullCount);
    std::vector<GlyphBox> boxes;
    // Each glyph is four vertices, and an incomplete group at the end is left out.
    for (int i = range.vertexStart; i < range.vertexEnd && i + 3 < fullCount; i += 4) {
      float minX = verts[i].position.x, maxX = minX, minY = verts[i].position.y, maxY = minY;
      for (int c = 1; c < 4; ++c) {
        minX = std::min(minX, verts[i + c].position.x);
        maxX = std::max(maxX, verts[i + c].position.x);
        minY = std::min(minY, verts[i + c].position.y);
        maxY = std::max(maxY, verts[i + c].position.y);
      }
      // A quad with neither width nor height shows nothing, yet its position could stretch a box
      // or begin a false line.
      if (maxX - minX < glyphThreshold && maxY - minY < glyphThreshold) continue;
      // With a scale of 2, a glyph from 20 to 40 has its centre at 15 and a half width of 5.
      boxes.push_back({(minX + maxX) / (2 * s), (minY + maxY) / (2 * s), std::abs(maxX - minX) / (2 * s),
                       std::abs(maxY - minY) / (2 * s)});
    }
    // A link without visible glyphs gets no piece, so piece indices do not match link indices.
    if (boxes.empty()) continue;
    std::vector<std::vector<GlyphBox>> lines{{boxes.front()}};
    float reference = boxes.front().cy;
    for (std::size_t k = 1; k < boxes.size(); ++k) {
      // Compared with the line's first glyph, not the previous one. At font size 20 the limit is
      // 10, so a comma centred 6 lower stays on the line and a glyph 12 lower starts a new one.
      if (std::abs(boxes[k].cy - reference) > lineThreshold) {
        lines.emplace_back();
        reference = boxes[k].cy;
      }
      lines.back().push_back(boxes[k]);
    }
    const std::string text = TextGenerator::ToUtf8(link.text);
    for (const auto& line : lines) {
      float left = line[0].cx - line[0].hw, right = line[0].cx + line[0].hw;
      float bottom = line[0].cy - line[0].hh, top = line[0].cy + line[0].hh;
      for (const GlyphBox& g : line) {
        left = std::min(left, g.cx - g.hw);
        right = std::max(right, g.cx + g.hw);
        bottom = std::min(bottom, g.cy - g.hh);
        top = std::max(top, g.cy + g.hh);
      }
      const float w = right - left, h = top - bottom;
      // Relative to the rect's lower left corner, with padding on both sides. A line from -90 to
      // -50 with x0 at -100 and padding 4 gets x 6 and width 48.
      out.clickRects.push_back({left - clickZonePadding.x - x0, bottom - clickZonePadding.y - y0,
                                w + 2 * clickZonePadding.x, h + 2 * clickZonePadding.y});
      out.clickTexts.push_back(text);
      // The top edge of the underline lies underlineOffset below the lowest glyph edge; y is its
      // bottom edge, so the height is subtracted too.
      out.underlineRects.push_back({left - x0, bottom - underlineOffset - underlineHeight - y0, w, underlineHeight});
      out.underlineColors.push_back(link.color);
    }
  }
  return out;
}

void UnderlineClickableText::RefreshLayout() {
  if (!FindText()) return;
  EnsureContainers();
  const Pieces pieces = MeasurePieces();
  PlaceZones(pieces);
  PlaceUnderlines(pieces);
}

// With anchors and pivot at the lower left, the anchored position is the rectangle's corner and
// the size delta its full size.
void UnderlineClickableText::Place(GameObject* child, const Rect& r) {
  RectTransform* rt = child->rectTransform();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0, 0});
  rt->SetAnchoredPosition({r.x, r.y});
  rt->SetSizeDelta({r.width, r.height});
}

void UnderlineClickableText::PlaceZones(const Pieces& pieces) {
  Transform* container = clickZonesContainer->transform();
  const int count = static_cast<int>(pieces.clickRects.size());
  for (int i = 0; i < count; ++i) {
    GameObject* child = GetOrCreateChild(container, i);
    Place(child, pieces.clickRects[i]);
    auto* image = child->GetComponent<Image>();
    if (!image) image = child->AddComponent<Image>();
    image->SetColor(clickZoneDebugColor);
    image->SetRaycastTarget(true);
    if (UnderlineImage) image->SetSprite(UnderlineImage);
    auto* button = child->GetComponent<Button>();
    if (!button) button = child->AddComponent<Button>();
    button->SetTargetGraphic(image);
    // A reused button still has the listener from the last layout, which would report the old link
    // as well.
    button->onClick.RemoveAllListeners();
    // The listener owns its text and reaches this component weakly: it may outlive either.
    button->onClick.AddListener([self = Ptr<UnderlineClickableText>(this), text = pieces.clickTexts[i]] {
      if (!self) return;
      const Vector3 pointer = Input::mousePosition();
      self->OnLinkClicked(text, {pointer.x, pointer.y});
    });
    child->SetActive(true);
  }
  // Zones left over from a longer text are hidden and stay available for a later layout.
  for (int i = count; i < container->childCount(); ++i) container->GetChild(i)->gameObject()->SetActive(false);
}

void UnderlineClickableText::PlaceUnderlines(const Pieces& pieces) {
  // Switching the container off hides the underlines together; they are placed afresh at the next
  // layout that shows them.
  underlinesContainer->SetActive(showUnderline);
  if (!showUnderline) return;
  Transform* container = underlinesContainer->transform();
  const int count = static_cast<int>(pieces.underlineRects.size());
  for (int i = 0; i < count; ++i) {
    GameObject* child = GetOrCreateChild(container, i);
    Place(child, pieces.underlineRects[i]);
    auto* image = child->GetComponent<Image>();
    if (!image) image = child->AddComponent<Image>();
    image->SetColor(pieces.underlineColors[i]);
    // An underline must not take the pointer from the click zones.
    image->SetRaycastTarget(false);
    if (UnderlineImage) {
      image->SetSprite(UnderlineImage);
      image->SetType(Image::Type::Sliced);
    }
    child->SetActive(true);
  }
  for (int i = count; i < container->childCount(); ++i) container->GetChild(i)->gameObject()->SetActive(false);
}

void UnderlineClickableText::EnsureContainers() {
  auto findOrMake = [&](Ptr<GameObject>& slot, const char* name, bool first) {
    if (slot) return;
    // A child that already has the name is adopted, so no second container is made.
    if (Transform* found = textRect_->Find(name)) {
      slot = found->gameObject();
      return;
    }
    slot = CreateContainer(name, first);
  };
  findOrMake(clickZonesContainer, "ClickZones", false);
  findOrMake(underlinesContainer, "Underlines", true);
}

GameObject* UnderlineClickableText::CreateContainer(const std::string& containerName, bool asFirstSibling) {
  GameObject* go = GameObject::CreateWithRect(containerName);
  go->transform()->SetParent(textRect_.get(), false);
  RectTransform* rt = go->rectTransform();
  // Stretched over the whole text rect with no margin, so the container's lower left corner is the
  // origin that MeasurePieces subtracts.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetAnchoredPosition({0, 0});
  rt->SetSizeDelta({0, 0});
  if (asFirstSibling) go->transform()->SetAsFirstSibling();
  return go;
}

// Indices must be asked for in rising order from 0, since a new child is added once and not up to
// `index`. A reused child may be inactive or lack components, which the callers put right.
GameObject* UnderlineClickableText::GetOrCreateChild(Transform* parent, int index) {
  if (parent->childCount() > index) return parent->GetChild(index)->gameObject();
  GameObject* go = GameObject::CreateWithRect("Item");
  go->transform()->SetParent(parent, false);
  return go;
}

// Clickable underlined links over a UI text: parsing, the rectangles of every line piece, clicks
// through the event system, and how zones and bars are kept across layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TextTestFont.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/widgets/Button.h"
#include "support/UIFixture.h"
#include "ui/text/RichTextScan.h"
#include "ui/text/UnderlineClickableText.h"

using namespace engine;

namespace {

// Takes a label from raw text with link marks to the clicks it reports. Make builds the canvas,
// event system, text and link component, then runs one frame so that the zones and bars exist
// before a test reads them. The helpers look up two named child containers, ClickZones and
// Underlines, and turn a zone into a screen point that the event system can click. Expected
// rectangles follow from the box font's fixed metrics at size 20, so changing the font size, text
// size or padding changes the numbers. Tests that build their own label must fill the same fixture
// pointers and run the frame themselves.
struct Clicked {
  std::string text;
  Vector2 position;
};

class UnderlineClickableTextTest : public testing_support::UIFixture {
 protected:
  // ScreenCentre depends on this size: its 200 and 150 are half of 400 and 300.
  UnderlineClickableTextTest() : UIFixture(400, 300) {}

  // A 120 x 100 text centred on the screen (ten glyphs a line), laid out by the first frame.
  UnderlineClickableText* Make(const std::string& raw, Vector2 size = {120, 100}) {
    canvas_ = MakeCanvas();
    MakeEventSystem();
    textObject_ = MakeBox("Label", canvas_, {0, 0}, size);
    text_ = textObject_->AddComponent<Text>();
    text_->SetFont(MonoTestFont());
    text_->SetFontSize(20);
    text_->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
    link_ = textObject_->AddComponent<UnderlineClickableText>();
    // The raw text is set before the first frame, so the first layout already parses it and Make
    // needs no SetText call.
    link_->rawText = raw;
    // The callback captures the fixture and appends, so clicks_ keeps the order of the clicks and
    // the exact text and position passed for each one.
    link_->SetUnderlineClick([this](const std::string& t, Vector2 p) { clicks_.push_back({t, p}); });
    Frames(1);
    return link_;
  }
  Transform* Container(const char* name) { return textObject_->transform()->Find(name); }
  // Rectangles come back in child order, which the tests rely on to match zones[i] with the i-th
  // line piece. A missing container gives an empty list, the same as a container whose children
  // are all inactive.
  std::vector<Rect> ActiveRects(const char* name) {
    std::vector<Rect> out;
    Transform* c = Container(name);
    if (!c) return out;
    for (Transform* child : c->children()) {
      // Surplus children stay in the container switched off for later reuse, so counting them
      // would report pieces that the current layout does not have.
      if (!child->gameObject()->activeSelf()) continue;
      auto* rt = child->gameObject()->rectTransform();
      out.push_back({rt->anchoredPosition().x, rt->anchoredPosition().y, rt->sizeDelta().x, rt->sizeDelta().y});
    }
    return out;
  }
  // Screen point of the centre of a rectangle given from the text's lower-left corner.
  Vector2 ScreenCentre(const Rect& r) const {
    // The text is centred on the screen, so a 120 x 100 text has its lower-left corner at (140,
    // 100). A zone at (88, 76) sized 40 x 26 then has its centre at (248, 189).
    const Vector2 lowerLeft{200 - textObject_->rectTransform()->rect().width / 2,
                            150 - textObject_->rectTransform()->rect().height / 2};
    return {lowerLeft.x + r.x + r.width / 2, lowerLeft.y + r.y + r.height / 2};
  }

  // The scene holds these objects and the fixture only points at them. Once canvas_ is destroyed
  // the other pointers are stale until Make sets them again.
  GameObject* canvas_ = nullptr;
  GameObject* textObject_ = nullptr;
  Text* text_ = nullptr;
  UnderlineClickableText* link_ = nullptr;
  std::vector<Clicked> clicks_;
};

void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.width, want.width);
  EXPECT_FLOAT_EQ(got.height, want.height);
}

}  // namespace

TEST_F(UnderlineClickableTextTest, ShowsTheTextWithoutMarksAndRecordsEachLink) {
  // Starts count positions in the shown text, with link marks removed but other tags kept. In the
  // last case "<b>x</b>" takes 8 units, so the first link starts at 8; its 9 units and the "c" put
  // the second at 18. A link broken by a newline is not a link, and its marks stay visible.
  struct Case {
    std::string raw, shown;
    std::vector<std::string> links;
    std::vector<int> starts;
  };
  const Case cases[] = {
      {"plain <b>words</b>", "plain <b>words</b>", {}, {}},
      {"第一行包含<u>点击这里</u>文字", "第一行包含点击这里文字", {"点击这里"}, {5}},
      {"a<u>x\ny</u>b", "a<u>x\ny</u>b", {}, {}},
      {"<b>x</b><u>a<i>b</i></u>c<u>d</u>", "<b>x</b>a<i>b</i>cd", {"a<i>b</i>", "d"}, {8, 18}},
  };
  // One component serves every case, so a case without links also proves that the links of the
  // case before it are gone.
  Make("");
  for (const Case& c : cases) {
    link_->SetText(c.raw);
    EXPECT_EQ(link_->displayText(), c.shown);
    EXPECT_EQ(text_->text(), c.shown);
    std::vector<std::string> texts;
    std::vector<int> starts;
    for (const auto& l : link_->links()) {
      texts.push_back(l.text);
      starts.push_back(l.rawStartIndex);
      // Lengths are UTF-16 units, not bytes: "点击这里" counts 4, though its UTF-8 string holds 12
      // bytes.
      EXPECT_EQ(l.rawLength, static_cast<int>(TextGenerator::ToUtf16(l.text).size()));
    }
    EXPECT_EQ(texts, c.links) << c.raw;
    EXPECT_EQ(starts, c.starts) << c.raw;
  }
}

TEST_F(UnderlineClickableTextTest, DefaultTextHasOneLinkAndRichTextIsSwitchedOn) {
  // The default is read before a frame runs, so it must come from the component itself and not
  // from a layout.
  auto* probe = GameObject::CreateWithRect("probe")->AddComponent<UnderlineClickableText>();
  EXPECT_EQ(probe->rawText, "第一行包含<u>点击这里</u>文字");
  canvas_ = MakeCanvas();
  textObject_ = MakeBox("Label", canvas_, {0, 0}, {300, 100});
  text_ = textObject_->AddComponent<Text>();
  // Tags would be drawn as plain characters with rich text off, so the component has to turn it on
  // itself.
  text_->SetSupportRichText(false);
  link_ = textObject_->AddComponent<UnderlineClickableText>();
  Frames(1);
  EXPECT_TRUE(text_->supportRichText());
  EXPECT_EQ(text_->text(), "第一行包含点击这里文字");
  ASSERT_EQ(link_->links().size(), 1u);
  EXPECT_EQ(link_->links()[0].text, "点击这里");
  EXPECT_EQ(ActiveRects("ClickZones").size(), 1u);
}

TEST_F(UnderlineClickableTextTest, LinkOverTwoLinesGetsTwoZonesAndBarsThatReportTheSameText) {
  // Ten glyphs a line: "九十" end the first line, "甲乙" start the second.
  Make("一二三四五六七八<u>九十甲乙</u>丙");
  const std::vector<Rect> zones = ActiveRects("ClickZones"), bars = ActiveRects("Underlines");
  ASSERT_EQ(zones.size(), 2u);
  ASSERT_EQ(bars.size(), 2u);
  // First piece: glyphs x 37..59, y 32..46 from the pivot; the rectangle's corner is (-60, -50).
  ExpectRect(zones[0], {37 - 9 + 60, 32 - 6 + 50, 22 + 18, 14 + 12});
  // A bar keeps the glyphs' width without the zone's padding of 9. Its top lies 3 units below the
  // glyph box and it is 7 thick, so its lower edge is 32 - 3 - 7 = 22 above the pivot.
  ExpectRect(bars[0], {37 + 60, 32 - 3 - 7 + 50, 22, 7});
  // Second piece, one line (24 units) lower, from the left edge.
  ExpectRect(zones[1], {-59 - 9 + 60, 8 - 6 + 50, 40, 26});
  // The second line's glyphs start one unit from the left edge, so the bar is at x 1, while the
  // padded zone above reaches 8 units outside the text.
  ExpectRect(bars[1], {-59 + 60, 8 - 10 + 50, 22, 7});
  for (Transform* bar : Container("Underlines")->children()) {
    auto* image = bar->gameObject()->GetComponent<Image>();
    EXPECT_EQ(image->color(), text_->color());
    EXPECT_FALSE(image->raycastTarget());
  }
  EXPECT_EQ(Container("Underlines")->GetSiblingIndex(), 0) << "bars draw over the text, beneath other children";

  // Both pieces of the wrapped link are clicked in turn; each must report the whole link text, not
  // just the part on its own line.
  for (const Rect& zone : zones) EventSystem::current()->InjectClick(ScreenCentre(zone));
  ASSERT_EQ(clicks_.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(clicks_[i].text, "九十甲乙");
    EXPECT_EQ(clicks_[i].position, ScreenCentre(zones[i]));
  }
  // A click beside the zones reaches nothing.
  EventSystem::current()->InjectClick({395, 5});
  EXPECT_EQ(clicks_.size(), 2u);
}

TEST_F(UnderlineClickableTextTest, BarsTakeTheColourInEffectWhereTheLinkBegins) {
  // The third link stands inside a colour tag with an unreadable value and no closing tag, so its
  // bar must fall back to the text's own colour.
  Make("<color=#00ff00><u>ab</u></color><u>cd</u><color=bad><u>e</u>");
  Transform* bars = Container("Underlines");
  ASSERT_EQ(ActiveRects("Underlines").size(), 3u);
  EXPECT_EQ(Color32(bars->GetChild(0)->gameObject()->GetComponent<Image>()->color()), Color32(0, 255, 0, 255));
  EXPECT_EQ(bars->GetChild(1)->gameObject()->GetComponent<Image>()->color(), text_->color());
  EXPECT_EQ(bars->GetChild(2)->gameObject()->GetComponent<Image>()->color(), text_->color());
  auto* zoneImage = Container("ClickZones")->GetChild(0)->gameObject()->GetComponent<Image>();
  // The zone image is almost transparent but stays a raycast target, since it is what receives the
  // click.
  EXPECT_EQ(zoneImage->color(), Color(1, 0, 0, 0.01f));
  EXPECT_TRUE(zoneImage->raycastTarget());
}

TEST_F(UnderlineClickableTextTest, LinksWithoutVisibleGlyphsGetNothing) {
  struct Case {
    const char* raw;
    Vector2 size;
    std::size_t zones;
  };
  // A link gets children only where a glyph is drawn: spaces, the wide space U+3000 and empty tags
  // draw none. With 30 units of height the second 24-unit line does not fit, so a link keeps only
  // its first-line piece, or nothing if it begins on the second line.
  const Case cases[] = {
      {"ab<u>   </u>cd", {120, 100}, 0},
      {"ab<u>\u3000</u>cd", {120, 100}, 0},
      {"ab<u><b></b></u>cd", {120, 100}, 0},
      // Thirty units high: one line fits, so the link's second line is cut off.
      {"一二三四五六七八<u>九十甲乙</u>丙", {120, 30}, 1},
      {"一二三四五六七八九十<u>甲乙</u>", {120, 30}, 0},
  };
  for (const Case& c : cases) {
    Make(c.raw, c.size);
    EXPECT_EQ(ActiveRects("ClickZones").size(), c.zones) << c.raw;
    EXPECT_EQ(ActiveRects("Underlines").size(), c.zones) << c.raw;
    // Each case builds a new canvas, so the old one is destroyed and a frame runs before the next
    // Make.
    GameObject::Destroy(canvas_);
    Frames(1);
  }
}

TEST_F(UnderlineClickableTextTest, WithoutUnderlinesTheZonesStillWork) {
  Make("<u>ab</u>");
  // The flag is changed after the first layout has made a bar, so the following SetText has to
  // hide an existing container.
  link_->showUnderline = false;
  link_->SetText("<u>ab</u>");
  EXPECT_FALSE(Container("Underlines")->gameObject()->activeSelf());
  const std::vector<Rect> zones = ActiveRects("ClickZones");
  ASSERT_EQ(zones.size(), 1u);
  EventSystem::current()->InjectClick(ScreenCentre(zones[0]));
  ASSERT_EQ(clicks_.size(), 1u);
  EXPECT_EQ(clicks_[0].text, "ab");
}

TEST_F(UnderlineClickableTextTest, ResizeRelaysOutWithoutParsingAndChildrenAreReused) {
  Make("一二三四五六七八<u>九十甲乙</u>丙");
  const int parses = link_->parseCount();
  ASSERT_EQ(ActiveRects("ClickZones").size(), 2u);
  Transform* zones = Container("ClickZones");
  GameObject* first = zones->GetChild(0)->gameObject();
  // Wide enough for one line: one piece, no new parse.
  textObject_->rectTransform()->SetSizeDelta({240, 100});
  // Thirteen glyphs of 12 units need 156, which fits in 240. The size change alone redoes the
  // layout from the links already parsed.
  EXPECT_EQ(link_->parseCount(), parses);
  EXPECT_EQ(ActiveRects("ClickZones").size(), 1u);
  EXPECT_EQ(zones->childCount(), 2);
  EXPECT_EQ(zones->GetChild(0)->gameObject(), first);
  EXPECT_FALSE(zones->GetChild(1)->gameObject()->activeSelf());
  // The same text again rebuilds the same result; a text without marks deactivates everything.
  const std::vector<Rect> before = ActiveRects("Underlines");
  link_->SetText(link_->rawText);
  EXPECT_EQ(link_->parseCount(), parses + 1);
  ASSERT_EQ(ActiveRects("Underlines").size(), before.size());
  ExpectRect(ActiveRects("Underlines")[0], before[0]);
  link_->SetText("no links");
  EXPECT_TRUE(ActiveRects("ClickZones").empty());
  EXPECT_TRUE(ActiveRects("Underlines").empty());
  EXPECT_EQ(zones->childCount(), 2);
  // A disabled component does not follow the size.
  link_->SetText("<u>x</u>");
  link_->SetEnabled(false);
  textObject_->rectTransform()->SetSizeDelta({240, 60});
  // The three extra parses are the three SetText calls since the count was taken; disabling and
  // resizing add none.
  EXPECT_EQ(link_->parseCount(), parses + 3);
  // The baseline lies 18 below the top, so y is 100 - 18 - 6 = 76. Following the new height of 60
  // would have given 36.
  ExpectRect(ActiveRects("ClickZones")[0], {1 - 9, 32 - 6 + 50, 28, 26});  // still the 100-high layout
}

TEST_F(UnderlineClickableTextTest, ContainersOfATemplateAreFoundByNameAndRemadeWhenDestroyed) {
  canvas_ = MakeCanvas();
  textObject_ = MakeBox("Label", canvas_, {0, 0}, {120, 100});
  GameObject* premade = MakeRect("ClickZones", textObject_, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  text_ = textObject_->AddComponent<Text>();
  text_->SetFont(MonoTestFont());
  text_->SetFontSize(20);
  link_ = textObject_->AddComponent<UnderlineClickableText>();
  link_->rawText = "<u>ab</u>";
  Frames(1);
  // The existing child is adopted by its name; a second container beside it would leave the
  // template's own one empty.
  EXPECT_EQ(Container("ClickZones")->gameObject(), premade);
  EXPECT_EQ(premade->transform()->childCount(), 1);
  GameObject::DestroyImmediate(premade);
  link_->SetText("<u>cd</u>");
  ASSERT_NE(Container("ClickZones"), nullptr);
  EXPECT_EQ(ActiveRects("ClickZones").size(), 1u);
}

TEST_F(UnderlineClickableTextTest, MixedGlyphHeightsStayOneLineAtPhoneScales) {
  for (float scale : {1.0f, 2.0f, 3.0f}) {
    Make("<u>大<size=40>大</size>大</u>", {300, 100});
    // The scale changes after Make has laid the text out, so the text is set again to build the
    // zones at the new scale. The double-size glyph in the middle must not split the line into
    // several pieces.
    canvas_->GetComponent<Canvas>()->SetScaleFactor(scale);
    link_->SetText(link_->rawText);
    EXPECT_EQ(ActiveRects("ClickZones").size(), 1u) << scale;
    GameObject::Destroy(canvas_);
    Frames(1);
  }
}

TEST_F(UnderlineClickableTextTest, VertexIndexMatchesTheCountingTextForValidTags) {
  const std::u16string shown = u"ab<color=#f00>c<b>d</b></color>e\n<size=30>f</size>";
  TextGenerationSettings s;
  s.font = MonoTestFont();
  s.generationExtents = {30, 20};  // wraps and truncates
  TextGenerator full, counting;
  full.Populate(shown, s);
  // Only the counting generator overflows. The full one has already been populated with wrapping
  // and truncation, so the order of these steps matters.
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  const std::vector<richtext::TagSpan> tags = richtext::FindTags(shown);
  // The end position is included, so the table of vertex starts needs one entry more than the text
  // has characters.
  for (std::size_t i = 0; i <= shown.size(); ++i) {
    // Only positions strictly inside a tag are skipped. The colour tag at 2 is 12 long, so 3 to 13
    // are left out while 2 and 14 are compared; cutting the text inside a tag would leave a broken
    // tag to count.
    const bool insideTag =
        std::any_of(tags.begin(), tags.end(), [&](const auto& t) { return t.start < i && i < t.start + t.length; });
    if (insideTag) continue;
    counting.Populate(richtext::BuildVertexCountText(shown, i), s);
    EXPECT_EQ(full.characterVertexStarts()[i], counting.vertexCount()) << i;
  }
}

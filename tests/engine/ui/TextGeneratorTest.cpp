// Text layout: four vertices per visible code unit in text order, none for rich-text tags,
// wrapping that never changes the vertex count, line starts in UTF-16 units, CJK, scale factor.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

TextGenerationSettings Settings(Vector2 extents, float scale = 1) {
  TextGenerationSettings s;
  s.font = Font::defaultFont();
  s.fontSize = 20;
  s.scaleFactor = scale;
  s.generationExtents = extents;
  s.color = Color::white();
  return s;
}

bool Degenerate(const std::vector<UIVertex>& v, int quad) {
  for (int c = 1; c < 4; ++c)
    if (!(v[quad * 4 + c].position == v[quad * 4].position)) return false;
  return true;
}

std::vector<int> LineStarts(const TextGenerator& g) {
  std::vector<int> out;
  for (const auto& l : g.lines()) out.push_back(l.startCharIdx);
  return out;
}

class TextGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Font::defaultFont()->hasFace()) << "the CJK font of scripts/setup is missing"; }
  TextGenerator gen;
};

}  // namespace

TEST_F(TextGeneratorTest, QuadsAreTopLeftTopRightBottomRightBottomLeftInTextOrder) {
  ASSERT_TRUE(gen.Populate("AB", Settings({200, 50})));
  const auto& v = gen.verts();
  ASSERT_EQ(v.size(), 8u);
  for (int q = 0; q < 2; ++q) {
    const UIVertex* p = &v[q * 4];
    EXPECT_EQ(p[0].position.y, p[1].position.y);  // top edge
    EXPECT_EQ(p[2].position.y, p[3].position.y);  // bottom edge
    EXPECT_GT(p[0].position.y, p[3].position.y);
    EXPECT_LT(p[0].position.x, p[1].position.x);
    EXPECT_EQ(p[0].position.x, p[3].position.x);
    EXPECT_EQ(p[1].position.x, p[2].position.x);
    // The glyph image is upright: the top vertices sample the atlas further up.
    EXPECT_GT(p[0].uv0.y, p[3].uv0.y);
    EXPECT_LT(p[0].uv0.x, p[1].uv0.x);
  }
  EXPECT_LT(v[1].position.x, v[5].position.x);  // B right of A
  // Upper-left in a 200 x 50 box centred on its pivot: the pen starts at x = -100.
  EXPECT_NEAR(gen.characters()[0].cursorPos.x, -100, 0.5f);
  EXPECT_LE(v[0].position.y, 25);
}

TEST_F(TextGeneratorTest, RichTextTagsYieldNoVerticesAndSetColourSizeBold) {
  const std::string text = "a <color=#ff0000>b</color><size=40>c</size><b>W</b>W";
  ASSERT_TRUE(gen.Populate(text, Settings({400, 100})));
  const auto& v = gen.verts();
  ASSERT_EQ(v.size(), 6u * 4);    // a, space, b, c, W, W
  EXPECT_TRUE(Degenerate(v, 1));  // the space
  EXPECT_EQ(v[2 * 4].color, Color32(255, 0, 0, 255));
  EXPECT_EQ(v[0].color, Color32(255, 255, 255, 255));
  EXPECT_EQ(v[3 * 4].color, Color32(255, 255, 255, 255));
  float aHeight = v[0].position.y - v[3].position.y;
  float cHeight = v[12].position.y - v[15].position.y;
  EXPECT_GT(cHeight, aHeight * 1.5f);  // 'c' at twice the size is taller than 'a'
  float boldW = v[16 + 1].position.x - v[16].position.x;
  float plainW = v[20 + 1].position.x - v[20].position.x;
  EXPECT_GT(boldW, plainW);
  // Characters and line starts still count tag code units.
  EXPECT_EQ(gen.characterCount(), static_cast<int>(TextGenerator::ToUtf16(text).size()));

  // Without rich text the tags are plain characters.
  auto s = Settings({2000, 100});
  s.richText = false;
  gen.Populate("<b>x</b>", s);
  EXPECT_EQ(gen.vertexCount(), 8 * 4);
  // Unknown or unbalanced tags are text too.
  gen.Populate("<u>x</b>", Settings({2000, 100}));
  EXPECT_EQ(gen.vertexCount(), 8 * 4);
}

TEST_F(TextGeneratorTest, WrappingChangesLinesButNeverTheVertexCount) {
  const std::string text = "one two three four five six";
  gen.Populate(text, Settings({2000, 500}));
  const int wide = gen.vertexCount();
  EXPECT_EQ(gen.lineCount(), 1);
  gen.Populate(text, Settings({70, 500}));
  EXPECT_EQ(gen.vertexCount(), wide);
  EXPECT_EQ(wide, static_cast<int>(text.size()) * 4);
  EXPECT_GT(gen.lineCount(), 2);
  // Lines break at spaces: every line after the first starts just after one.
  for (int start : LineStarts(gen)) {
    if (start > 0) {
      EXPECT_EQ(text[start - 1], ' ') << start;
    }
  }
  // Truncated lines (too low a box) still have their degenerate quads.
  gen.Populate(text, Settings({70, 25}));
  EXPECT_EQ(gen.vertexCount(), wide);
  EXPECT_LT(gen.characterCountVisible(), static_cast<int>(text.size()));
  EXPECT_TRUE(Degenerate(gen.verts(), static_cast<int>(text.size()) - 1));
}

TEST_F(TextGeneratorTest, LineStartsAreUtf16IndicesIncludingTagsAndSurrogates) {
  gen.Populate("ab\ncd", Settings({500, 200}));
  EXPECT_EQ(LineStarts(gen), (std::vector<int>{0, 3}));
  EXPECT_TRUE(Degenerate(gen.verts(), 2));  // the line break
  gen.Populate("<b>ab</b>\ncd", Settings({500, 200}));
  EXPECT_EQ(LineStarts(gen), (std::vector<int>{0, 10}));
  EXPECT_EQ(gen.vertexCount(), 5 * 4);
  // U+1F600 is two UTF-16 units: two quads (the second degenerate), and the next line starts at 4.
  gen.Populate("\xF0\x9F\x98\x80x\ny", Settings({500, 200}));
  EXPECT_EQ(gen.vertexCount(), 5 * 4);
  EXPECT_TRUE(Degenerate(gen.verts(), 1));
  EXPECT_EQ(LineStarts(gen), (std::vector<int>{0, 4}));
}

TEST_F(TextGeneratorTest, CjkTextHasGlyphsAndWrapsBetweenCharacters) {
  const std::string text = "正在加载资源请稍候";  // nine characters, no spaces
  gen.Populate(text, Settings({2000, 500}));
  ASSERT_EQ(gen.vertexCount(), 9 * 4);
  for (int q = 0; q < 9; ++q) EXPECT_FALSE(Degenerate(gen.verts(), q)) << q;
  const float oneLine = gen.textSize().x;
  EXPECT_NEAR(oneLine, 9 * 20, 20);  // ideographs are about one em wide
  gen.Populate(text, Settings({65, 500}));
  EXPECT_EQ(gen.vertexCount(), 9 * 4);
  EXPECT_EQ(LineStarts(gen), (std::vector<int>{0, 3, 6}));
}

TEST_F(TextGeneratorTest, PositionsAreLocalUnitsTimesScaleFactor) {
  gen.Populate("Hello", Settings({100, 40}, 1));
  Vector2 size1 = gen.textSize();
  float x1 = gen.verts()[0].position.x;
  gen.Populate("Hello", Settings({100, 40}, 2));
  Vector2 size2 = gen.textSize();
  EXPECT_NEAR(size2.x, size1.x * 2, 3);
  EXPECT_NEAR(gen.verts()[0].position.x, -100 + (x1 + 50) * 2, 3);  // box left edge at -100 px
  // Preferred sizes come back in local units.
  EXPECT_NEAR(gen.GetPreferredWidth("Hello", Settings({100, 40}, 2)), size1.x, 2);
}

TEST_F(TextGeneratorTest, AlignmentPlacesLinesInTheBox) {
  auto s = Settings({200, 100});
  s.textAnchor = TextAnchor::LowerRight;
  gen.Populate("Hi", s);
  const auto& v = gen.verts();
  EXPECT_NEAR(v[4 + 1].position.x, 100, 3);  // right edge of 'i' at the box's right
  EXPECT_GE(v[3].position.y, -50 - 6);       // above the bottom (descender room)
  EXPECT_LT(v[3].position.y, -20);
  s.textAnchor = TextAnchor::MiddleCenter;
  gen.Populate("Hi", s);
  float mid = (gen.verts()[0].position.x + gen.verts()[5].position.x) / 2;
  EXPECT_NEAR(mid, 0, 3);
}

TEST_F(TextGeneratorTest, MissingGlyphsDrawAsVisibleBoxes) {
  testing_support::LogCapture log;
  // A font of its own, since each missing code point is reported once per font.
  auto s = Settings({200, 50});
  s.font = Font::CreateFromFile(Font::kDefaultFontPath);
  ASSERT_TRUE(s.font);
  gen.Populate("a\xEF\xA3\xB1", s);  // U+F8F1: a private-use code point the font lacks
  ASSERT_EQ(gen.vertexCount(), 8);
  EXPECT_FALSE(Degenerate(gen.verts(), 1));
  EXPECT_TRUE(log.Contains("has no glyph for U+F8F1; drawing a box"));
}

class TextComponentTest : public testing_support::UIFixture {};

TEST_F(TextComponentTest, PreferredHeightGrowsAsTheWidthShrinks) {
  auto* canvas = MakeCanvas();
  auto* text = MakeBox("Text", canvas, {}, {300, 40})->AddComponent<Text>();
  text->SetFontSize(20);
  text->SetText("one two three four five six seven");
  Frames(1);
  float wide = text->GetPreferredHeight(1000);
  float narrow = text->GetPreferredHeight(60);
  EXPECT_GT(wide, 15);
  EXPECT_GT(narrow, wide * 3);
  EXPECT_GT(text->preferredWidth(), 200);
  // The mesh is the generator's, in local units: scale factor 2 halves the coordinates again.
  canvas->GetComponent<Canvas>()->SetScaleFactor(2);
  text->SetVerticesDirty();
  Frames(1);
  EXPECT_NEAR(text->meshVertices()[0].position.x, text->cachedTextGenerator().verts()[0].position.x / 2, 1e-3f);
  EXPECT_EQ(text->meshIndices().size(), text->meshVertices().size() / 4 * 6);
}

TEST_F(TextGeneratorTest, LineSpacingAndOverflowModes) {
  auto s = Settings({60, 30});
  gen.Populate("one two three", s);
  ASSERT_GE(gen.lineCount(), 2);
  const float single = gen.lines()[0].topY - gen.lines()[1].topY;
  s.lineSpacing = 2;
  gen.Populate("one two three", s);
  EXPECT_NEAR(gen.lines()[0].topY - gen.lines()[1].topY, single * 2, 1);
  EXPECT_LT(gen.characterCountVisible(), 13);  // the box is too low for the later lines
  s.verticalOverflow = VerticalWrapMode::Overflow;
  gen.Populate("one two three", s);
  EXPECT_EQ(gen.characterCountVisible(), 13);
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  gen.Populate("one two three", s);
  EXPECT_EQ(gen.lineCount(), 1);
  EXPECT_GT(gen.textSize().x, 60);
}

TEST_F(TextGeneratorTest, PerCharacterFirstVertexSkipsTagsAndIgnoresWrapping) {
  const std::u16string text = u"ab<b>cd</b> e<color=#0f0>f</color>";
  gen.Populate(text, Settings({2000, 100}));
  const std::vector<int> wide = gen.characterVertexStarts();
  ASSERT_EQ(wide.size(), text.size() + 1);
  EXPECT_EQ(wide.back(), gen.vertexCount());
  // A tag's units point at the next quad; every other unit has one quad of its own.
  int expected = 0;
  bool inTag = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'<') inTag = true;
    EXPECT_EQ(wide[i], expected) << i;
    if (!inTag) expected += 4;
    if (text[i] == u'>') inTag = false;
  }
  EXPECT_EQ(expected, gen.vertexCount());
  // Wrapping to one glyph a line and cutting every line but the first change none of it.
  gen.Populate(text, Settings({12, 25}));
  EXPECT_GT(gen.lineCount(), 3);
  EXPECT_EQ(gen.characterVertexStarts(), wide);
}

TEST_F(TextGeneratorTest, ColourTagsTakeEveryHtmlForm) {
  struct Case {
    const char* text;
    Color32 color;
    int quads;
  };
  const Color32 white(255, 255, 255, 255);
  const Case cases[] = {
      {"<color=#f00>x</color>", {255, 0, 0, 255}, 1},
      {"<color=#0f08>x</color>", {0, 255, 0, 136}, 1},
      {"<color=#0000ff>x</color>", {0, 0, 255, 255}, 1},
      {"<color=#00000080>x</color>", {0, 0, 0, 128}, 1},
      {"<color='red'>x</color>", {255, 0, 0, 255}, 1},
      {"<color=Teal>x</color>", {0, 128, 128, 255}, 1},
      {"<color=#12345>x</color>", white, 23},  // no such form: the tags stay text
  };
  for (const Case& c : cases) {
    gen.Populate(c.text, Settings({2000, 100}));
    ASSERT_EQ(gen.vertexCount(), c.quads * 4) << c.text;
    const int at = c.quads == 1 ? 0 : 14;  // the 'x'
    EXPECT_EQ(gen.verts()[at * 4].color, c.color) << c.text;
  }
}

TEST_F(TextGeneratorTest, WrappedLinesStayInsideTheBoxWhenEveryCharacterFits) {
  // A run carried over from a cut that no longer fits with the next character breaks between
  // characters rather than overflowing. Every width from one glyph upwards is tried.
  const char* texts[] = {
      "i WWWWWWWWWWWW x",           "获得奖励[123456789012]个", "1 (98765432)第二名",
      "ab supercalifragilistic cd", "金币12345678901234567890",
  };
  for (const char* text : texts) {
    for (float width = 24; width <= 260; width += 1) {
      gen.Populate(text, Settings({width, 1000}));
      ASSERT_LE(gen.textSize().x, width + 0.01f) << text << " in " << width;
    }
  }
}

// Punctuation-aware wrap: the passes after each population, the edge cases of the edit, how
// passes end, a text set while a pass waits, and a property check against ICU's line breaks.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include "TextTestFont.h"
#include "engine/loop/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "support/UIFixture.h"
#include "ui/text/PunctuationScan.h"
#include "ui/text/TextPunctuationWrap.h"

using namespace engine;

namespace {

class TextPunctuationWrapTest : public testing_support::UIFixture {
 protected:
  TextPunctuationWrapTest() : UIFixture(400, 300) {}
  void SetUp() override { TextPunctuationWrap::Enable = true; }
  void TearDown() override { TextPunctuationWrap::Enable = false; }

  // Ten glyphs a line at the default width.
  template <class T = TextPunctuationWrap>
  T* Make(const std::string& text, float width = 120) {
    if (!canvas_) canvas_ = MakeCanvas();
    auto* go = MakeBox("Label", canvas_, {0, 0}, {width, 280});
    auto* t = go->AddComponent<T>();
    t->SetFont(MonoTestFont());
    t->SetFontSize(20);
    t->SetText(text);
    return t;
  }
  // Frames until the text has not changed for a while; the number of changes seen.
  int Settle(Text* t, int maxFrames = 400) {
    int changes = 0, quiet = 0;
    std::string last = t->text();
    for (int f = 0; f < maxFrames && quiet < 10; ++f) {
      Frames(1);
      if (t->text() != last) {
        ++changes;
        quiet = 0;
        last = t->text();
      } else {
        ++quiet;
      }
    }
    EXPECT_GE(quiet, 10) << "the text never settled";
    return changes;
  }
  static std::vector<int> Starts(const Text& t) {
    std::vector<int> out;
    for (const auto& l : t.cachedTextGenerator().lines()) out.push_back(l.startCharIdx);
    return out;
  }
  // Whether a line after the first begins with punctuation.
  static bool PunctuationStartsALine(const Text& t) {
    const std::u16string text = TextGenerator::ToUtf16(t.text());
    const std::vector<int> starts = Starts(t);
    for (std::size_t l = 1; l < starts.size(); ++l)
      if (starts[l] < static_cast<int>(text.size()) &&
          punctuation::IsPunctuation(punctuation::CodePointAt(text, starts[l])))
        return true;
    return false;
  }

  GameObject* canvas_ = nullptr;
};

}  // namespace

TEST_F(TextPunctuationWrapTest, OffItDrawsAndKeepsTheTextLikeAPlainText) {
  TextPunctuationWrap::Enable = false;
  const std::string text = "一二三四五六七八九十，甲乙\n。丙";
  auto* wrap = Make(text);
  auto* plain = Make<Text>(text);
  Frames(30);
  EXPECT_EQ(wrap->text(), text);
  EXPECT_EQ(Starts(*wrap), Starts(*plain));
  const auto& a = wrap->cachedTextGenerator().verts();
  const auto& b = plain->cachedTextGenerator().verts();
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position) << i;
  // Switching it on later takes effect at the next population.
  TextPunctuationWrap::Enable = true;
  wrap->SetColor(Color(1, 1, 0, 1));
  Settle(wrap);
  EXPECT_EQ(wrap->text(), "一二三四五六七八九\n十，甲乙。丙");
}

TEST_F(TextPunctuationWrapTest, MovesTheCharacterBeforeThePunctuationOrJoinsAnExplicitBreak) {
  struct Case {
    const char* text;
    const char* settled;
  };
  const Case cases[] = {
      {"一二三四五六七八九十", "一二三四五六七八九十"},
      {"一二三四五六七八九十甲乙丙", "一二三四五六七八九十甲乙丙"},
      {"一二三四五六七八九十，甲", "一二三四五六七八九\n十，甲"},
      {"一二三\n。四", "一二三。四"},
      {"一二三\r\n。四", "一二三\r。四"},
      // A run over the line end: the break goes before the last character that is not punctuation.
      {"一二三四五六七八九，，。甲", "一二三四五六七八\n九，，。甲"},
      // A character outside the basic plane is carried whole.
      {"一二三四五六七八九\U00020000，甲", "一二三四五六七八九\n\U00020000，甲"},
      {"abcdefghi\xE2\x80\x94"
       "x",
       "abcdefghi\xE2\x80\x94x"},  // a dash ends the line, starts none
      {"abcdefghij.k", "abcdefghi\nj.k"},
  };
  for (const Case& c : cases) {
    auto* t = Make(c.text);
    Settle(t);
    EXPECT_EQ(t->text(), c.settled) << c.text;
    EXPECT_FALSE(PunctuationStartsALine(*t)) << c.text;
  }
  EXPECT_FALSE(log_.Contains("出错了"));
}

TEST_F(TextPunctuationWrapTest, PassesEndWithinTheBound) {
  struct Case {
    std::string text;
    float width;
    bool changes;
  };
  std::string many;
  for (int line = 0; line < 12; ++line) many += "一二三四五六七八九十，";
  const Case cases[] = {
      {"一，，，，，，，，，，，，", 120, false},  // the run reaches back to index 1
      {"一，二", 12, false},                       // narrower than "X，"
      {"甲一，二，三", 12, false},
      {"，，，，，，，，，，，", 120, false},
      {many, 120, true},
  };
  for (const Case& c : cases) {
    auto* t = Make(c.text, c.width);
    Frames(1);
    const int lines = t->cachedTextGenerator().lineCount();
    const int changes = Settle(t);
    EXPECT_LE(changes, lines + 1) << c.text;
    EXPECT_EQ(t->changingPasses(), changes) << c.text;
    EXPECT_EQ(changes > 0, c.changes) << c.text;
    if (c.changes) {
      EXPECT_FALSE(PunctuationStartsALine(*t)) << c.text;
    }
  }
}

TEST_F(TextPunctuationWrapTest, ATextSetWhileAPassWaitsIsLeftIntact) {
  auto* t = Make("一二三四五六七八九十，甲");
  Frames(1);  // populated; its pass waits
  // At the old layout's line start (10) stands the "/" of a tag: an edit there would break it.
  const std::string newer = "<i>一二三四五六</i>";
  t->SetText(newer);
  Frames(1);  // the waiting pass resumes before the newer text is laid out
  EXPECT_EQ(t->text(), newer);
  Settle(t);
  EXPECT_EQ(t->text(), newer);
  EXPECT_FALSE(log_.Contains("出错了"));
}

TEST_F(TextPunctuationWrapTest, APausedGameHoldsThePassUntilTimeRuns) {
  auto* t = Make("一二三四五六七八九十，甲");
  Time::SetTimeScale(0);
  for (int i = 0; i < 20; ++i) {
    t->SetColor(Color(1, 1, 1, i % 2 ? 1.0f : 0.5f));  // every frame a new population
    Frames(1);
  }
  EXPECT_EQ(t->text(), "一二三四五六七八九十，甲");
  Time::SetTimeScale(1);
  EXPECT_EQ(Settle(t), 1);
  EXPECT_EQ(t->text(), "一二三四五六七八九\n十，甲");
}

TEST_F(TextPunctuationWrapTest, SettledParagraphsStartNoLineWithPunctuationAndBreakWhereIcuAllows) {
  const std::u16string ideographs =
      u"的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能下过子说产种面而方后多"
      u"定行学法所民得经";
  const std::u16string closing = u"，。、！？；：）」』】…";
  std::mt19937 rng(20261230);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> breaks(icu::BreakIterator::createLineInstance(icu::Locale("zh"), status));
  ASSERT_TRUE(U_SUCCESS(status));
  for (int paragraph = 0; paragraph < 40; ++paragraph) {
    std::u16string text;
    const int length = 20 + static_cast<int>(rng() % 120);
    while (static_cast<int>(text.size()) < length) {
      text += ideographs[rng() % ideographs.size()];
      if (rng() % 3 == 0)
        for (unsigned run = 1 + rng() % 3; run > 0; --run) text += closing[rng() % closing.size()];
    }
    const float width = static_cast<float>(12 * (6 + rng() % 10));
    auto* t = Make(TextGenerator::ToUtf8(text), width);
    Settle(t);
    EXPECT_FALSE(PunctuationStartsALine(*t)) << TextGenerator::ToUtf8(text);
    // Every inserted break stands at a break opportunity of the original paragraph.
    const std::u16string settled = TextGenerator::ToUtf16(t->text());
    icu::UnicodeString original(false, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()));
    breaks->setText(original);
    int originalIndex = 0;
    for (char16_t c : settled) {
      if (c == u'\n') {
        EXPECT_TRUE(breaks->isBoundary(originalIndex))
            << "break at " << originalIndex << " of " << TextGenerator::ToUtf8(text);
        continue;
      }
      ASSERT_EQ(c, text[originalIndex]) << "only line breaks are inserted";
      ++originalIndex;
    }
    EXPECT_EQ(originalIndex, static_cast<int>(text.size()));
    GameObject::Destroy(t->gameObject());
  }
}

// The one-text log view: line separators, the line limit, cutting head lines and its glide.
#include <string>

#include <gtest/gtest.h>

#include "TextLogFixture.h"
#include "ui/text/TextScrollView.h"

using namespace engine;

namespace {

class TextScrollViewTest : public text_log_test::TextLogFixture {
 protected:
  // A column of 400 over the fixture's 100 high view leaves 300 to scroll, which is the content
  // position the glide test expects at the bottom.
  TextScrollViewTest() {
    SetContentHeight(400);
    auto* label = MakeRect("Log", content_, {0, 1}, {1, 1}, {}, {0, 400}, {0.5f, 1});
    text_ = label->AddComponent<text_log_test::LineText>();
    log_view_ = view_->AddComponent<TextScrollView>();
    log_view_->MyScrollView = Ptr<ScrollRect>(scroll_);
    log_view_->ContentText = Ptr<Text>(text_);
  }
  // Builds the expected log from both end numbers inclusive, with separators only between lines:
  // Lines(2, 4) is "2\r\n3\r\n4".
  static std::string Lines(int from, int to) {
    std::string out;
    for (int i = from; i <= to; ++i) out += (i == from ? "" : "\r\n") + std::to_string(i);
    return out;
  }
  Text* text_;
  TextScrollView* log_view_;
};

// MaxLineNum keeps its default here. The limit counts separators, not lines: 61 lines hold 60 of
// them, and the 62nd line brings the 61st separator, which costs the oldest line.
TEST_F(TextScrollViewTest, LinesJoinWithSeparatorsAndTheOldestGoPastTheLimit) {
  log_view_->AppendTextNewLine("1");
  EXPECT_EQ(text_->text(), "1") << "no leading separator on an empty text";
  for (int i = 2; i <= 61; ++i) log_view_->AppendTextNewLine(std::to_string(i));
  EXPECT_EQ(text_->text(), Lines(1, 61)) << "60 separators are within the limit";
  log_view_->AppendTextNewLine("62");
  EXPECT_EQ(text_->text(), Lines(2, 62)) << "the oldest line goes, with no empty line left in its place";
  log_view_->AppendText(" and more", false);
  EXPECT_EQ(text_->text(), Lines(2, 62) + " and more");
  log_view_->AppendText("fresh", true);
  EXPECT_EQ(text_->text(), "fresh");
}

TEST_F(TextScrollViewTest, BelowOneTheLineLimitActsAsOne) {
  // A limit of one allows one separator, hence two lines, so "3" and "4" both stay.
  log_view_->MaxLineNum = 0;
  for (int i = 1; i <= 4; ++i) log_view_->AppendTextNewLine(std::to_string(i));
  EXPECT_EQ(text_->text(), "3\r\n4");
}

TEST_F(TextScrollViewTest, RemoveHeadLineCutsAfterTheLastSeparatorFound) {
  // In "a\r\nb\r\nc" the separators stand at 1 and 4. Removing two lines cuts behind the second,
  // at 6, and leaves "c". In "\r\na\r\nb" the one at 0 is passed over, so the cut falls behind the
  // one at 3.
  const struct {
    const char* text;
    int lines;
    const char* kept;
  } cases[] = {
      {"a\r\nb\r\nc", 1, "b\r\nc"},
      {"a\r\nb\r\nc", 2, "c"},
      {"a\r\nb\r\nc", 3, "a\r\nb\r\nc"},  // fewer separators than asked: unchanged
      {"a\r\nb\r\nc", 0, "a\r\nb\r\nc"},
      {"a\r\nb\r\nc", -2, "a\r\nb\r\nc"},
      {"\r\na\r\nb", 1, "b"},  // the search starts at position 1
      {"", 1, ""},
      {"a\r\n", 1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TextScrollView::RemoveHeadLine(c.text, c.lines), c.kept) << c.text << " / " << c.lines;
}

TEST_F(TextScrollViewTest, TheGlideEndsAtTheBottomAndMissingPiecesAreLogged) {
  clock().SetFrameStep(0.1);
  Frames(1);
  scroll_->SetVerticalNormalizedPosition(1);
  // Clearing the record after the jump to the top leaves only the glide's own writes to be
  // checked.
  scroll_->verticalWrites.clear();
  log_view_->MoveBottom();
  Frames(10);
  EXPECT_FALSE(log_view_->isGliding());
  EXPECT_EQ(scroll_->verticalWrites.back(), 0);
  EXPECT_NEAR(contentY(), 300, 1e-3f);

  log_view_->MyScrollView = {};
  log_view_->MoveBottom();
  Frames(2);
  EXPECT_FALSE(log_view_->isGliding());
  // The count is taken after two frames, so a glide that kept running and logged again in each
  // frame would fail here.
  EXPECT_EQ(log_.Count("MyScrollView is not set"), 1);
  log_view_->ContentText = {};
  log_view_->AppendTextNewLine("x");
  log_view_->AppendText("y", true);
  // Each of the two append calls logs once, whether it adds a line or replaces the text.
  EXPECT_EQ(log_.Count("ContentText is not set"), 2);
}

}  // namespace

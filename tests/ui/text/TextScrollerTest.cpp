// The block log view on the manual clock, with block heights of 20 per line: appends, block
// reuse at the maximum, clearing, content height, the glide to the bottom and drag pausing.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TextLogFixture.h"
#include "engine/ui/widgets/Scrollbar.h"
#include "engine/ui/widgets/SliderDirection.h"
#include "ui/text/TextScroller.h"

using namespace engine;
using text_log_test::LineText;

namespace {

class TextScrollerTest : public text_log_test::TextLogFixture {
 protected:
  // Puts the scroller on the same object as the scroll view and wires up all three references, so
  // a test only changes the limits it is about. With 20 per line, a block is full at a height of
  // 40 and three full blocks make 120, just over the 100 high view.
  TextScrollerTest() {
    template_ = MakeBlockTemplate();
    scroller_ = view_->AddComponent<TextScroller>();
    scroller_->TextPrefab = Ptr<GameObject>(template_);
    scroller_->MyScrollView = Ptr<ScrollRect>(scroll_);
    scroller_->RootTextItem = Ptr<RectTransform>(content_->rectTransform());
    scroller_->ItemWidth = 100;
    scroller_->ItemHeight = 40;  // full at two lines
    scroller_->MaxItemNum = 3;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& t : scroller_->blocks()) out.push_back(t->text());
    return out;
  }
  // Position and height are read from the blocks in log order, oldest first, which need not be the
  // order in which the objects were made.
  Vector2 Pos(int i) const { return scroller_->blocks()[i]->rectTransform()->anchoredPosition(); }
  float Height(int i) const { return scroller_->blocks()[i]->rectTransform()->sizeDelta().y; }
  int Children() const { return content_->transform()->childCount(); }

  GameObject* template_;
  TextScroller* scroller_;
};

TEST_F(TextScrollerTest, ANewBlockLosesOneLeadingBreakOfItsFirstMessage) {
  const struct {
    const char* msg;
    const char* shown;
  } cases[] = {
      {"\r\nhello", "hello"}, {"\nhello", "hello"}, {"\r\n\r\nhi", "\r\nhi"},
      {"\n\nhi", "\nhi"},     {"plain", "plain"},   {"\r\n", ""},
  };
  for (const auto& c : cases) {
    // Clearing with each message makes every case the first message of an empty block. Only one
    // break is taken off, and "\r\n" counts as one, so "\r\n\r\nhi" keeps its second.
    scroller_->AddText(c.msg, true);
    ASSERT_EQ(scroller_->blocks().size(), 1u) << c.msg;
    EXPECT_EQ(Texts()[0], c.shown) << c.msg;
    EXPECT_TRUE(scroller_->blocks()[0]->gameObject()->activeSelf());
  }
  // The last case left the block empty, for which LineText reports a preferred height of 0, so the
  // 1 comes from the scroller.
  EXPECT_EQ(Height(0), 1) << "an empty block is 1 high, not 0";
  EXPECT_EQ(Children(), 1) << "each clear hands the one block back for the next message";
}

TEST_F(TextScrollerTest, MessagesGoIntoTheLastBlockUntilItIsFull) {
  scroller_->AddText("a", false);
  // AddNewTextLine supplies the separator itself. The second line brings the block from 20 to 40,
  // which already counts as full.
  scroller_->AddNewTextLine("b", false);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"a\r\nb"}));
  EXPECT_EQ(Height(0), 40);
  // Full now: without a break the message still joins it; with one a new block starts below.
  scroller_->AddTextCheckCanNewText("c", false);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"a\r\nbc"}));
  // This break opens the new block and is dropped from its text, so "d" is only 20 high and the
  // next message still fits in, keeping its own break.
  scroller_->AddTextCheckCanNewText("\r\nd", false);
  scroller_->AddTextCheckCanNewText("\ne", false);  // not full yet: it joins, break and all
  EXPECT_EQ(Texts(), (std::vector<std::string>{"a\r\nbc", "d\ne"}));
  EXPECT_EQ(Pos(1), (Vector2{0, -40}));
  EXPECT_EQ(scroller_->blocks()[0]->rectTransform()->sizeDelta().x, 100);
  // The block positions are right at once, but the content height is checked only after a frame
  // has passed.
  Frames(1);
  EXPECT_EQ(scroller_->contentSize(), 80);
  EXPECT_EQ(content_->rectTransform()->sizeDelta().y, 80);
}

TEST_F(TextScrollerTest, AtTheMaximumTheOldestBlockComesBackEmptiedAsTheNewest) {
  // Each message is two lines and fills its block, so the next one opens another. AddText does
  // this even without a leading break, unlike AddTextCheckCanNewText.
  for (const char* m : {"1\n1", "2\n2", "3\n3"}) scroller_->AddText(m, false);
  Frames(1);
  ASSERT_EQ(Children(), 3);
  Text* oldest = scroller_->blocks()[0].get();
  // Starting from the top with an empty record makes the jump to the bottom show up as exactly one
  // write of 0.
  scroll_->SetVerticalNormalizedPosition(1);
  scroll_->verticalWrites.clear();

  scroller_->AddText("\r\n4", false);
  EXPECT_EQ(Children(), 3) << "no block is made past the maximum";
  EXPECT_EQ(scroller_->blocks().back().get(), oldest);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"2\n2", "3\n3", "4"}));
  EXPECT_EQ(scroll_->verticalWrites, (std::vector<float>{0})) << "the view jumps to the bottom";
  EXPECT_EQ(oldest->transform()->GetSiblingIndex(), 2) << "drawn last";
  // After this frame the two remaining full blocks have moved up by 40 and the reused one has
  // shrunk to its single line, so the content is 40 + 40 + 20 = 100 high.
  Frames(1);
  EXPECT_EQ(Pos(0), (Vector2{0, 0}));
  EXPECT_EQ(Pos(1), (Vector2{0, -40}));
  EXPECT_EQ(Pos(2), (Vector2{0, -80}));
  EXPECT_EQ(Height(2), 20);
  EXPECT_EQ(scroller_->contentSize(), 100);
}

TEST_F(TextScrollerTest, BelowTwoTheMaximumActsAsTwo) {
  scroller_->MaxItemNum = 1;
  for (const char* m : {"1\n1", "2\n2", "3\n3"}) scroller_->AddText(m, false);
  Frames(1);
  EXPECT_EQ(Children(), 2);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"2\n2", "3\n3"}));
  EXPECT_EQ(Pos(1), (Vector2{0, -40}));
}

TEST_F(TextScrollerTest, ClearedBlocksAreReusedInTheirOrderBeforeAnyIsMade) {
  for (const char* m : {"1\n1", "2\n2"}) scroller_->AddText(m, false);
  // Moves the column away from its start, so the check after the clear can tell a reset position
  // from one never changed.
  content_->rectTransform()->SetAnchoredPosition({0, 30});
  // The addresses are kept because clearing empties the texts, and only object identity then shows
  // which block came back.
  std::vector<Text*> before;
  for (const auto& t : scroller_->blocks()) before.push_back(t.get());
  scroller_->ClearMsg();
  EXPECT_TRUE(scroller_->blocks().empty());
  ASSERT_EQ(scroller_->freeBlocks().size(), 2u);
  for (const auto& t : scroller_->freeBlocks()) {
    EXPECT_EQ(t->text(), "");
    EXPECT_EQ(t->rectTransform()->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(t->rectTransform()->sizeDelta(), (Vector2{100, 0}));
    EXPECT_TRUE(t->gameObject()->activeSelf());
  }
  EXPECT_EQ(content_->rectTransform()->anchoredPosition(), (Vector2{0, 0}));

  // A width changed between clearing and reuse shows that a reused block takes the current
  // ItemWidth and not the 100 it was made with.
  scroller_->ItemWidth = 90;
  for (const char* m : {"a\na", "b\nb", "c\nc"}) scroller_->AddText(m, false);
  EXPECT_EQ(scroller_->blocks()[0].get(), before[0]);
  EXPECT_EQ(scroller_->blocks()[1].get(), before[1]);
  EXPECT_EQ(Children(), 3) << "only the third block is new";
  EXPECT_EQ(scroller_->blocks()[1]->rectTransform()->sizeDelta().x, 90);
}

TEST_F(TextScrollerTest, ContentHeightSumsTheTruncatedBlockHeights) {
  // The fixture sets this static factor back to 20 for every test, so the change does not carry
  // over.
  LineText::k = 20.7f;
  scroller_->ItemHeight = 1000;
  scroller_->AddText("a", false);  // 20.7
  // Lowering the limit makes the 20.7 high block count as full, which sends the next message to a
  // second one.
  scroller_->ItemHeight = 10;
  scroller_->AddText("b\nb", false);  // 41.4 in a second block
  Frames(1);
  // Each height is cut to a whole number before adding. Cutting the sum instead, 20.7 + 41.4 =
  // 62.1, would give 62.
  EXPECT_EQ(scroller_->contentSize(), 20 + 41);
  EXPECT_EQ(content_->rectTransform()->sizeDelta().y, 61);
}

// A tall log: 50 lines of 20 in one block, a content column of 1000 over a 100 high view.
class TextScrollerGlideTest : public TextScrollerTest {
 protected:
  TextScrollerGlideTest() {
    clock().SetFrameStep(0.1);
    // The limit is far above 50 lines of 20, so the whole log stays in one block and its height is
    // known exactly.
    scroller_->ItemHeight = 100000;
    std::string fifty = "line";
    for (int i = 1; i < 50; ++i) fifty += "\nline";
    scroller_->AddText(fifty, false);
    Frames(1);
  }
};

TEST_F(TextScrollerGlideTest, TheGlideFallsByTheFrameDistanceAndEndsAtExactlyTheBottom) {
  ASSERT_EQ(scroller_->contentSize(), 1000);
  // With this content a frame of 0.1 s takes 0.3 off the position. From 0.2 the first write is 0.2
  // - 0.3 = -0.1. From 1.0 the steps give 0.7, 0.4 and 0.1, and the step that would then reach
  // -0.2 writes 0 instead.
  const struct {
    float start;
    std::vector<float> writes;
  } cases[] = {
      {0.2f, {-0.1f, 0}},  // the first frame may pass the bottom; the second sets 0
      {1.0f, {0.7f, 0.4f, 0.1f, 0}},
      {0.0f, {0, 0}},  // already there: still two frames
  };
  for (const auto& c : cases) {
    scroll_->SetVerticalNormalizedPosition(c.start);
    scroll_->verticalWrites.clear();
    scroller_->MoveBottom();
    // Six frames are more than the longest case needs, so the size check also catches writes made
    // after the glide should have ended.
    Frames(6);
    ASSERT_EQ(scroll_->verticalWrites.size(), c.writes.size()) << c.start;
    for (std::size_t i = 0; i < c.writes.size(); ++i)
      EXPECT_NEAR(scroll_->verticalWrites[i], c.writes[i], 1e-4f) << c.start << " write " << i;
    EXPECT_EQ(scroll_->verticalWrites.back(), 0);
    EXPECT_FALSE(scroller_->isGliding());
  }
}

TEST_F(TextScrollerGlideTest, AnEmptyLogGlidesWithoutNaNAndJumpsReachBothEnds) {
  scroller_->ClearMsg();
  Frames(1);
  ASSERT_EQ(scroller_->contentSize(), 0);
  scroll_->verticalWrites.clear();
  // With a content height of 0 a step measured against that height could become NaN, and the
  // content position would then stay NaN.
  scroller_->MoveBottom();
  Frames(3);
  EXPECT_EQ(scroll_->verticalWrites, (std::vector<float>{0, 0}));
  EXPECT_FALSE(std::isnan(contentY()));

  scroller_->AddText("a\nb\nc\nd\ne\nf\ng\nh", false);  // 160 over the 100 high view
  // No frame runs between the append and this call, so the column still has its old height unless
  // the call updates it. Eight lines of 20 give 160, and 160 - 100 = 60 is the bottom.
  scroller_->DirectToBottom(true);
  EXPECT_EQ(content_->rectTransform()->sizeDelta().y, 160) << "the height is recomputed first";
  EXPECT_NEAR(contentY(), 60, 1e-3f);
  scroller_->MoveBottom();
  // Jumping to the top must also end the glide just started, or the next frames would pull the
  // view down again.
  scroller_->DirectToTop();
  EXPECT_FALSE(scroller_->isGliding());
  EXPECT_EQ(contentY(), 0);
}

// Drags on the view: the scroller sits on the scroll view's object and hears both ends.
class TextScrollerDragTest : public TextScrollerGlideTest {
 protected:
  TextScrollerDragTest() {
    clock().SetFrameStep(1.0 / 20);
    // The third argument turns pausing on and the fourth chooses an immediate resume. With false
    // here, a finished drag resumes the glide only after a delay.
    scroller_->SetDragAction([this] { ++begins_; }, [this] { ++ends_; }, true, false);
  }
  // Presses in the middle of the view and moves down in two steps, each seen by a frame of its
  // own. The pointer stays down, so a test can act in the middle of the drag until EndDrag
  // releases it at the last position.
  void BeginDrag() {
    es_->InjectPointerDown({100, 50});
    es_->InjectPointerMove({100, 40});
    Frames(1);
    es_->InjectPointerMove({100, 30});
    Frames(1);
  }
  void EndDrag() {
    es_->InjectPointerUp({100, 30});
    Frames(1);
  }
  int begins_ = 0, ends_ = 0;
};

TEST_F(TextScrollerDragTest, ADragAwayFromTheBottomResumesGlidingLaterUnlessAnotherBegins) {
  scroll_->SetVerticalNormalizedPosition(1);
  BeginDrag();
  EXPECT_EQ(begins_, 1);
  EXPECT_FALSE(scroller_->canMoveBottom());
  // A glide asked for during the pause is accepted but must not move the content yet; the position
  // read next is the reference for that.
  scroller_->MoveBottom();
  const float held = contentY();
  EndDrag();
  // Together with the frame in EndDrag this is about 0.55 s, still short of 0.7. The further 0.25
  // s below carries it past.
  Seconds(0.5);
  EXPECT_EQ(contentY(), held) << "the glide waits while paused";
  EXPECT_FALSE(scroller_->canMoveBottom());
  Seconds(0.25);
  EXPECT_TRUE(scroller_->canMoveBottom()) << "resumed 0.7 s after the drag ended";
  EXPECT_EQ(ends_, 1);
  Seconds(1);
  EXPECT_FALSE(scroller_->isGliding());
  EXPECT_NEAR(contentY(), 900, 1e-2f) << "the held glide went on to the bottom";

  BeginDrag();
  EndDrag();
  // The 0.3 s and the few frames of the two drags stay below 0.7 s, so the resume is still pending
  // when the next drag starts.
  Seconds(0.3);
  BeginDrag();  // within the 0.7 s: the pending resume goes
  EXPECT_FALSE(scroller_->IsInvoking("StartScroll"));
  // A full second outlasts the cancelled delay, which shows that it was dropped and not merely
  // postponed.
  Seconds(1);
  EXPECT_FALSE(scroller_->canMoveBottom());
  EXPECT_EQ(begins_, 3);
  // Three drags have begun, but the end action has run only for the first: it runs when the glide
  // resumes, not when the pointer is released.
  EXPECT_EQ(ends_, 1);
  EndDrag();
}

TEST_F(TextScrollerDragTest, ImmediateResumeAndTurningPausingOffMidDrag) {
  scroller_->SetDragAction([this] { ++begins_; }, [this] { ++ends_; }, true, true);
  BeginDrag();
  EndDrag();
  EXPECT_TRUE(scroller_->canMoveBottom());
  EXPECT_EQ(ends_, 1);

  // Pausing turned off while a drag holds the glide: nothing would ever end the pause.
  scroller_->SetDragAction([this] { ++begins_; }, [this] { ++ends_; }, true, false);
  BeginDrag();
  EndDrag();
  ASSERT_TRUE(scroller_->IsInvoking("StartScroll"));
  // Replacing the actions while a resume is pending must both lift the pause and drop the pending
  // call. The null actions also explain why the drag that follows leaves begins_ at 2.
  scroller_->SetDragAction(nullptr, nullptr, false, false);
  EXPECT_TRUE(scroller_->canMoveBottom());
  EXPECT_FALSE(scroller_->IsInvoking("StartScroll"));
  BeginDrag();
  EXPECT_TRUE(scroller_->canMoveBottom()) << "drags no longer pause";
  EndDrag();
  EXPECT_EQ(begins_, 2);
}

TEST_F(TextScrollerDragTest, ADragEndingWithAScrollbarAtItsStartResumesAtOnce) {
  auto* barGo = MakeRect("Bar", view_, {1, 0}, {1, 1}, {10, 0}, {20, 0});
  auto* handle = MakeRect("Handle", barGo, {0, 0}, {1, 1}, {}, {});
  auto* bar = barGo->AddComponent<Scrollbar>();
  bar->SetHandleRect(handle->rectTransform());
  // With this direction the value 0 stands for the bottom of the log, the same end as normalised
  // position 0.
  bar->SetDirection(SliderDirection::BottomToTop);
  scroll_->SetVerticalScrollbar(bar);
  const struct {
    float position;
    bool atOnce;
  } cases[] = {{0.0f, true}, {0.5f, false}};
  // The delay is asked for in both cases, so only the scrollbar's value can bring the immediate
  // resume. From 0.5 the short drag shifts the position by a few hundredths at most, far from 0.
  for (const auto& c : cases) {
    scroller_->SetDragAction(nullptr, nullptr, true, false);
    scroll_->SetVerticalNormalizedPosition(c.position);
    Frames(1);
    es_->InjectPointerDown({100, 50});
    es_->InjectPointerMove({100, 62});  // upwards: at the bottom the content only goes further down
    Frames(1);
    es_->InjectPointerMove({100, 72});
    Frames(1);
    ASSERT_FALSE(scroller_->canMoveBottom()) << c.position;
    es_->InjectPointerUp({100, 72});
    Frames(1);
    EXPECT_EQ(scroller_->canMoveBottom(), c.atOnce) << "scrollbar at " << bar->value();
  }
}

TEST_F(TextScrollerTest, AMissingPieceIsLoggedAndNothingIsDone) {
  // An object without a text component: the prefab reference is set, yet no block could be made
  // from it, and this has a message of its own.
  auto* bare = MakeRect("Bare", nullptr, {0, 1}, {0, 1}, {}, {}, {0, 1});
  const struct {
    const char* what;
    std::function<void(TextScroller&)> breakIt;
  } cases[] = {
      {"TextPrefab", [](TextScroller& s) { s.TextPrefab = {}; }},
      {"TextPrefab's UI text", [&](TextScroller& s) { s.TextPrefab = Ptr<GameObject>(bare); }},
      {"RootTextItem", [](TextScroller& s) { s.RootTextItem = {}; }},
      {"MyScrollView", [](TextScroller& s) { s.MyScrollView = {}; }},
  };
  for (const auto& c : cases) {
    // A scroller of its own for each case, fully wired before one reference is taken away, so the
    // logged name can only come from that piece.
    auto* s = view_->AddComponent<TextScroller>();
    s->TextPrefab = Ptr<GameObject>(template_);
    s->MyScrollView = Ptr<ScrollRect>(scroll_);
    s->RootTextItem = Ptr<RectTransform>(content_->rectTransform());
    c.breakIt(*s);
    log_.Clear();
    // Every entry point is called, including one that clears first, and frames run afterwards so
    // that a glide started in spite of the missing piece would show its effect.
    s->AddText("x", false);
    s->AddNewTextLine("y", true);
    s->MoveBottom();
    s->DirectToBottom(false);
    Frames(3);
    EXPECT_TRUE(s->blocks().empty()) << c.what;
    EXPECT_TRUE(log_.Contains(std::string(c.what) + " is not set")) << c.what << log_.Dump();
    EXPECT_EQ(Children(), 0) << c.what;
    Object::Destroy(s);
  }
}

}  // namespace

// The paged list: window moves half a page at either end with the pinned item kept in place,
// scroll-to by data index, the count drop, data indices in every delegate and drag restarts.
#include <gtest/gtest.h>

#include "ListFixture.h"

using namespace lists_test;

namespace {

using Paged = Open<SuperScrollRectEx<TestItem>>;

// A 100 x 100 vertical view with items 100 x 50: two in view at a time.
class SuperScrollRectExTest : public ListFixture {
 protected:
  // The page size is set before the list is built on the view, and the update at the end runs at
  // once, so a test starts with items already shown. Layouts other than Vertical get items 50 wide
  // and 100 high.
  void Make(Layout layout = Layout::Vertical, int pageSize = 50, Vector2 viewSize = {100, 100}) {
    view_ = MakeView(viewSize, layout, layout == Layout::Vertical ? Vector2{100, 50} : Vector2{50, 100});
    view_->pageSize = pageSize;
    list_ = std::make_unique<Paged>(view_);
    list_->SetItemCountFunc([this] { return count_; });
    list_->SetUpdateFunc(Paged::UpdateFunc([this](int i, Item) { binds_.push_back(i); }));
    list_->UpdateData(true);
  }
  engine::RectTransform* content() const { return view_->content.get(); }
  // Looks the item up by its data index, since its slot changes when the window moves: data 48
  // sits in slot 48 at start offset 0 and in slot 23 at 25. Gives null when that data index is not
  // shown.
  TestItem* ItemFor(int dataIndex) const {
    for (const auto& slot : list_->managedItems)
      if (slot.item && slot.item->dataIndex == dataIndex) return slot.item.get();
    return nullptr;
  }
  // Places are compared in world space because a window move changes both the content's position
  // and the slot rectangles; only the two together have to give the same place.
  static engine::Vector3 WorldCorner(TestItem* item) {
    std::array<engine::Vector3, 4> corners;
    item->RectTrans->GetWorldCorners(corners);
    return corners[0];
  }
  // Moves the content by `step` a frame along the scroll axis until the window moves; returns
  // the world corner of `watched` before and after the move.
  std::pair<engine::Vector3, engine::Vector3> ScrollUntilMove(float step, int watched, bool vertical = true) {
    const int start = list_->startOffset;
    engine::Vector3 before{};
    // The frame limit ends the loop when the window never moves, so the caller's check of
    // startOffset fails instead of the test hanging.
    for (int frame = 0; frame < 2000 && list_->startOffset == start; ++frame) {
      Vector2 at = content()->anchoredPosition();
      (vertical ? at.y : at.x) += step;
      view_->DoSetContentAnchoredPosition(at);
      // Sampled after this frame's step but before the frame runs, so the step itself is not
      // counted as a displacement. While the watched item is out of view the last sample stays.
      if (TestItem* item = ItemFor(watched)) before = WorldCorner(item);
      Frames(1);
    }
    // A watched item that is no longer shown gives a far-off corner, which makes the caller's
    // comparison fail rather than pass by chance.
    TestItem* after = ItemFor(watched);
    return {before, after ? WorldCorner(after) : engine::Vector3{1e9f, 1e9f, 0}};
  }

  SuperScrollView* view_ = nullptr;
  std::unique_ptr<Paged> list_;
  int count_ = 200;
  std::vector<int> binds_;
};

TEST_F(SuperScrollRectExTest, WindowMovesHalfAPageAndKeepsThePinnedItemInPlace) {
  Make();
  EXPECT_EQ(list_->managedItems.size(), 50u);
  auto [before, after] = ScrollUntilMove(10, 48);
  EXPECT_EQ(list_->startOffset, 25);
  EXPECT_EQ(list_->criticalItemIndex[3], 23 + 1);  // data 48 now shown at window index 23
  EXPECT_EQ(ItemFor(48), list_->managedItems[23].item.get());
  EXPECT_NEAR(after.x, before.x, 0.01f);
  EXPECT_NEAR(after.y, before.y, 0.01f);
  EXPECT_TRUE(view_->reloadFlag);
  // The next forward move comes when data index 74 is in view and gives 50.
  std::tie(before, after) = ScrollUntilMove(10, 73);
  EXPECT_EQ(list_->startOffset, 50);
  EXPECT_NEAR(after.y, before.y, 0.01f);
  // Back up: at 25 the window moves back when the view reaches window index 1 (data 26).
  std::tie(before, after) = ScrollUntilMove(-10, 51);
  EXPECT_EQ(list_->startOffset, 25);
  std::tie(before, after) = ScrollUntilMove(-10, 26);
  EXPECT_EQ(list_->startOffset, 0);
  EXPECT_EQ(ItemFor(26), list_->managedItems[26].item.get());
  EXPECT_NEAR(after.y, before.y, 0.01f);
}

TEST_F(SuperScrollRectExTest, VariedSizesKeepThePinnedItemInPlaceToo) {
  view_ = MakeView({100, 100}, Layout::Vertical);
  list_ = std::make_unique<Paged>(view_);
  list_->SetItemCountFunc([this] { return count_; });
  // Sizes follow the data index and run from 20 to 79 (data 0 gives 20, data 1 gives 57), so the
  // shift must come from the real sizes of the 25 items passed over, not from 25 times one size.
  list_->SetItemSizeFunc([](int i) { return Vector2{100, 20.0f + (i * 37) % 60}; });
  list_->UpdateData(true);
  for (int moves = 0; moves < 3; ++moves) {
    const int start = list_->startOffset;
    const int watched = start + 48;
    auto [before, after] = ScrollUntilMove(7, watched);
    ASSERT_EQ(list_->startOffset, start + 25);
    EXPECT_NEAR(after.y, before.y, 0.01f) << "move " << moves;
  }
}

TEST_F(SuperScrollRectExTest, ForwardMoveAtTheEndIsClampedToNothing) {
  Make();
  list_->ScrollTo(199);
  ASSERT_EQ(list_->startOffset, 150);
  // Cleared because the jump to the end may have raised it; if it is still false after 20 frames
  // of pushing on, no reload took place at the last offset, 200 - 50 = 150.
  view_->reloadFlag = false;
  for (int frame = 0; frame < 20; ++frame) {
    Vector2 at = content()->anchoredPosition();
    view_->DoSetContentAnchoredPosition({at.x, at.y + 10});
    Frames(1);
  }
  EXPECT_EQ(list_->startOffset, 150);
  EXPECT_FALSE(view_->reloadFlag);
}

TEST_F(SuperScrollRectExTest, ScrollToTakesDataIndices) {
  Make();
  struct Case {
    int index, startOffset, windowIndex;
  };
  // The target is clamped to 0..199 and the window starts half a page before it, itself clamped to
  // 0..150: 120 gives 95 and slot 25, while 190 would give 165 and is held at 150, so it lands in
  // slot 40.
  const Case cases[] = {{120, 95, 25}, {190, 150, 40}, {10, 0, 10}, {500, 150, 49}, {-3, 0, 0}};
  for (const auto& c : cases) {
    list_->ScrollTo(c.index);
    EXPECT_EQ(list_->startOffset, c.startOffset) << c.index;
    ASSERT_NE(ItemFor(c.startOffset + c.windowIndex), nullptr) << c.index;
    const float top = list_->managedItems[c.windowIndex].rect.yMax();
    // Slots lie below zero, so minus the top edge is the scroll distance. The last slot cannot
    // reach the top of the view: slot 49 starts at 2450, but 2500 - 100 caps the position at 2400.
    const float expected = std::min(-top, content()->rect().height - 100);
    EXPECT_NEAR(content()->anchoredPosition().y, expected, 1e-3f) << c.index;
  }
  count_ = 0;
  list_->UpdateData(true);
  list_->ScrollTo(5);  // nothing to scroll to
  EXPECT_EQ(list_->startOffset, 0);
}

TEST_F(SuperScrollRectExTest, CountDropKeepsTheWindowInsideTheData) {
  Make();
  list_->ScrollTo(120);
  ASSERT_EQ(list_->startOffset, 95);
  count_ = 60;
  list_->UpdateData(true);
  // Offset 95 would lie past the 60 items, so it falls to 60 - 50 = 10, the start of the last full
  // page.
  EXPECT_EQ(list_->startOffset, 10);
  EXPECT_EQ(list_->realDataCount, 60);
  count_ = 30;  // a page or less: the plain list's behaviour
  list_->UpdateData(true);
  EXPECT_EQ(list_->startOffset, 0);
  EXPECT_EQ(list_->dataCount, 30);
}

TEST_F(SuperScrollRectExTest, EveryDelegateSeesDataIndices) {
  Make();
  list_->ScrollTo(25 + 25);  // startOffset 25, window slot 25 at the top
  ASSERT_EQ(list_->startOffset, 25);
  std::vector<int> sizes, syncBinds, asyncBinds;
  list_->SetItemSizeFunc([&](int i) {
    sizes.push_back(i);
    return Vector2{100, 50};
  });
  list_->SetUpdateFunc(Paged::UpdateFunc([&](int i, Item item) {
    syncBinds.push_back(i);
    EXPECT_EQ(item->dataIndex, i);
  }));
  list_->UpdateData(true);
  ASSERT_EQ(sizes.size(), 50u);
  EXPECT_EQ(sizes.front(), 25);
  EXPECT_EQ(sizes.back(), 74);
  EXPECT_EQ(syncBinds, (std::vector<int>{50, 51}));
  list_->SetUpdateFunc(Paged::UpdateFunc{});
  list_->SetUpdateFunc(Paged::UpdateFuncAsync([&](int i, Item) -> engine::Task<> {
    asyncBinds.push_back(i);
    co_return;
  }));
  list_->ScrollTo(25);                                        // window 0..49: data 25 at window slot 25, startOffset 0
  EXPECT_EQ(asyncBinds, (std::vector<int>{25, 26, 25, 26}));  // the update, then the scroll's pass
  for (int i : Shown(*list_)) EXPECT_EQ(list_->managedItems[i].item->dataIndex, i + list_->startOffset);
}

TEST_F(SuperScrollRectExTest, WindowMoveDuringADragRestartsTheDrag) {
  Make(Layout::Vertical, 20);
  es_->InjectPointerDown({200, 200});
  es_->InjectPointerMove({200, 212});
  Frames(1);
  float y = 212;
  for (int frame = 0; frame < 200 && list_->startOffset == 0; ++frame) {
    y += 10;
    es_->InjectPointerMove({200, y});
    Frames(1);
  }
  ASSERT_EQ(list_->startOffset, 10);
  ASSERT_TRUE(view_->reloadFlag);
  // The window move shifted the content by ten items, 500 units, so the drag's old reference no
  // longer fits. The next pointer move only sets a new one; the move after it counts 10, not 20.
  const float moved = content()->anchoredPosition().y;
  es_->InjectPointerMove({200, y + 10});
  Frames(1);
  EXPECT_FALSE(view_->reloadFlag);
  EXPECT_NEAR(content()->anchoredPosition().y, moved, 1e-3f);
  es_->InjectPointerMove({200, y + 20});
  Frames(1);
  EXPECT_NEAR(content()->anchoredPosition().y, moved + 10, 1e-3f);
  es_->InjectPointerUp({200, y + 20});
}

TEST_F(SuperScrollRectExTest, HorizontalWindowMovesForwardTowardLargerX) {
  Make(Layout::Horizontal);
  auto [before, after] = ScrollUntilMove(-10, 48, false);  // content left: later items come in
  EXPECT_EQ(list_->startOffset, 25);
  EXPECT_NEAR(after.x, before.x, 0.01f);
  std::tie(before, after) = ScrollUntilMove(10, 26, false);
  EXPECT_EQ(list_->startOffset, 0);
  EXPECT_NEAR(after.x, before.x, 0.01f);
}

TEST_F(SuperScrollRectExTest, TooShortAPageWarnsOnceAndDoesNotThrash) {
  Make(Layout::Vertical, 4);
  std::vector<int> offsets;
  // 600 steps of 10 cover 6000 of the 10000 units, so the run stays short of the data's end and
  // each recorded offset has to be larger than the one before.
  for (int frame = 0; frame < 600; ++frame) {
    Vector2 at = content()->anchoredPosition();
    view_->DoSetContentAnchoredPosition({at.x, at.y + 10});
    Frames(1);
    if (offsets.empty() || offsets.back() != list_->startOffset) offsets.push_back(list_->startOffset);
  }
  EXPECT_EQ(log_.CountOfType(engine::LogType::Warning), 1);
  EXPECT_GE(list_->PageSize(), 12);
  ASSERT_GT(offsets.size(), 3u);
  for (std::size_t i = 1; i < offsets.size(); ++i) EXPECT_GT(offsets[i], offsets[i - 1]);  // never back
  for (int i : Shown(*list_)) EXPECT_EQ(list_->managedItems[i].item->dataIndex, i + list_->startOffset);
}

}  // namespace

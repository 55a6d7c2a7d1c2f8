// The recycling list on the manual clock: deferred and grouped updates, the four layouts, the
// count check, visibility at the edges, scroll-to, item sources and the view's lifecycle.
#include <cmath>

#include <gtest/gtest.h>

#include "ListFixture.h"
#include "engine/loop/Routine.h"

using namespace lists_test;
using engine::Rect;

namespace {

using List = Open<SuperScrollRect<TestItem>>;

class SuperScrollRectTest : public ListFixture {
 protected:
  // Runs no update itself, so each test decides when the first one happens. Calling it again in
  // one test builds a further view and replaces the list, while count_, countCalls_ and binds_
  // carry on.
  void Make(Vector2 viewSize, Layout layout, Vector2 itemSize = {100, 50}, int poolSize = 4) {
    view_ = MakeView(viewSize, layout, itemSize, poolSize);
    list_ = std::make_unique<List>(view_);
    list_->SetItemCountFunc([this] {
      // Counts the updates that really ran, since one update asks for the count once.
      ++countCalls_;
      return count_;
    });
    list_->SetUpdateFunc(List::UpdateFunc([this](int i, Item) { binds_.push_back(i); }));
  }
  engine::RectTransform* content() const { return view_->content.get(); }

  SuperScrollView* view_ = nullptr;
  std::unique_ptr<List> list_;
  int count_ = 10;
  int countCalls_ = 0;
  std::vector<int> binds_;
};

TEST_F(SuperScrollRectTest, RequestsOfOneFrameShareOneUpdateAtItsEndAndAFullOneWins) {
  Make({100, 100}, Layout::Vertical);
  int sizeCalls = 0;
  list_->SetItemSizeFunc([&](int) {
    ++sizeCalls;
    return Vector2{100, 50};
  });
  list_->UpdateData(true);  // every rectangle computed once
  ASSERT_EQ(sizeCalls, 10);
  struct Case {
    const char* name;
    std::vector<bool> fullRequests;  // in order within one frame
    int sizeCalls;                   // a full update recomputes all ten rectangles
  };
  // The first update has already computed the ten rectangles, so an incremental one finds nothing
  // to measure and calls the size function 0 times. One full request among several is enough for
  // 10 calls, and three full ones still give 10, not 30.
  const Case cases[] = {{"three full", {true, true, true}, 10},
                        {"incremental then full", {false, true}, 10},
                        {"incremental only", {false, false}, 0}};
  for (const auto& c : cases) {
    countCalls_ = sizeCalls = 0;
    for (bool full : c.fullRequests) full ? list_->UpdateData(false) : list_->UpdateDataIncrementally(false);
    EXPECT_EQ(countCalls_, 0) << c.name << ": nothing before the end of the frame";
    EXPECT_NE(list_->willUpdateData, 0) << c.name;
    Frames(1);
    EXPECT_EQ(countCalls_, 1) << c.name;
    EXPECT_EQ(sizeCalls, c.sizeCalls) << c.name;
    EXPECT_EQ(list_->willUpdateData, 0) << c.name;
    // A further frame would expose a request left queued behind the shared update.
    Frames(1);
    EXPECT_EQ(countCalls_, 1) << c.name << ": no second update";
  }
}

TEST_F(SuperScrollRectTest, InactiveViewKeepsTheRequestUntilEnabled) {
  Make({100, 100}, Layout::Vertical);
  view_->gameObject()->SetActive(false);
  list_->UpdateData(false);
  list_->UpdateDataIncrementally(false);
  Frames(2);
  EXPECT_EQ(countCalls_, 0);
  EXPECT_FALSE(list_->initialized);
  // The incremental request came second and did not weaken the full one already waiting.
  EXPECT_EQ(list_->willUpdateData, 3);
  EXPECT_EQ(log_.CountOfType(engine::LogType::Error), 0);
  view_->gameObject()->SetActive(true);
  // Activation alone does not run the kept request; it waits for the end of the frame.
  EXPECT_EQ(countCalls_, 0);
  Frames(1);
  EXPECT_EQ(countCalls_, 1);
  EXPECT_TRUE(list_->initialized);
  EXPECT_EQ(Shown(*list_), (std::vector<int>{0, 1}));
  // An immediate request on an inactive view waits too, as a full one.
  view_->gameObject()->SetActive(false);
  list_->UpdateDataIncrementally(true);
  EXPECT_EQ(list_->willUpdateData, 3);
}

TEST_F(SuperScrollRectTest, LayoutsGiveSlotRectanglesAndContentSizes) {
  struct Case {
    const char* name;
    Vector2 view;
    Layout layout;
    Vector2 item;
    int count;
    std::vector<std::pair<int, Rect>> slots;
    Vector2 content;
  };
  // A rectangle's y is its lower edge, counted down from 0 at the content's top: slot 3 of the
  // vertical case is at -4 * 50 = -200. In the wrapping layouts 300 / 100 gives three per line, so
  // item 3 opens a second line, while exactly three items must not (content height 100). The plain
  // layouts leave the cross axis of the content at 0.
  const Case cases[] = {
      {"column wraps",
       {300, 300},
       Layout::VerticalThenHorizontal,
       {100, 100},
       4,
       {{0, {0, -100, 100, 100}}, {1, {0, -200, 100, 100}}, {2, {0, -300, 100, 100}}, {3, {100, -100, 100, 100}}},
       {200, 300}},
      {"rows of three",
       {300, 300},
       Layout::HorizontalThenVertical,
       {100, 100},
       4,
       {{2, {200, -100, 100, 100}}, {3, {0, -200, 100, 100}}},
       {300, 200}},
      {"one full row",
       {300, 300},
       Layout::HorizontalThenVertical,
       {100, 100},
       3,
       {{2, {200, -100, 100, 100}}},
       {300, 100}},
      {"vertical", {100, 100}, Layout::Vertical, {80, 50}, 10, {{3, {0, -200, 80, 50}}}, {0, 500}},
      {"horizontal", {100, 100}, Layout::Horizontal, {30, 70}, 5, {{4, {120, -70, 30, 70}}}, {150, 0}},
  };
  for (const auto& c : cases) {
    Make(c.view, c.layout, c.item);
    count_ = c.count;
    list_->UpdateData(true);
    for (const auto& [i, r] : c.slots) {
      const Rect got = list_->managedItems[i].rect;
      EXPECT_EQ(got.x, r.x) << c.name << " slot " << i;
      EXPECT_EQ(got.y, r.y) << c.name << " slot " << i;
      EXPECT_EQ(got.width, r.width) << c.name << " slot " << i;
      EXPECT_EQ(got.height, r.height) << c.name << " slot " << i;
    }
    EXPECT_EQ(content()->rect().size(), c.content) << c.name;
    // The lowest bit of the layout value selects vertical scrolling; the next check makes sure
    // that just one axis is on.
    EXPECT_EQ(view_->vertical, (static_cast<int>(c.layout) & 1) != 0) << c.name;
    EXPECT_NE(view_->vertical, view_->horizontal) << c.name;
    list_.reset();
  }
}

TEST_F(SuperScrollRectTest, ItemsArePlacedInTheirSlotsAndTouchingEdgesAreNotVisible) {
  Make({100, 100}, Layout::Vertical);
  list_->UpdateData(true);
  // Items 0 and 1 fill the view exactly; item 2's top edge touches its bottom edge.
  EXPECT_EQ(Shown(*list_), (std::vector<int>{0, 1}));
  EXPECT_EQ(binds_, (std::vector<int>{0, 1}));
  const auto& c = list_->criticalItemIndex;
  // First and last shown slot, then the neighbours that could come in next: before slot 0 there is
  // none, so that one is held at 0; after slot 1 comes 2.
  EXPECT_EQ(std::vector<int>(c.begin(), c.end()), (std::vector<int>{0, 1, 0, 2}));
  auto* rt = list_->managedItems[1].item->RectTrans.get();
  EXPECT_EQ(rt->parent(), content()->transform());
  EXPECT_EQ(rt->localPosition(), (engine::Vector3{0, -100, 0}));
  EXPECT_EQ(rt->rect().size(), (Vector2{100, 50}));
  EXPECT_EQ(list_->managedItems[1].item->dataIndex, 1);
  // Moved by one unit, item 2 overlaps the view and is shown; item 0 stays.
  view_->DoSetContentAnchoredPosition({0, 1});
  EXPECT_EQ(Shown(*list_), (std::vector<int>{0, 1, 2}));
  // The view now covers 50 to 150, so item 0 only touches its upper edge and goes. The checks
  // follow without a frame in between, because moving the content runs the visibility pass at
  // once.
  view_->DoSetContentAnchoredPosition({0, 50});
  EXPECT_EQ(Shown(*list_), (std::vector<int>{1, 2}));
}

TEST_F(SuperScrollRectTest, CountDropRecyclesAndRecomputesTheNewLastSlot) {
  Make({100, 600}, Layout::Vertical);
  float size3 = 50;
  list_->SetItemSizeFunc([&](int i) { return Vector2{100, i == 3 ? size3 : 50.0f}; });
  list_->UpdateData(true);
  ASSERT_EQ(Shown(*list_).size(), 10u);
  const int idleBefore = static_cast<int>(list_->itemPool->idleCount());
  // The count and slot 3's size both change before the update. Slot 3 becomes the last slot, which
  // is measured again, while slot 2 keeps its rectangle.
  count_ = 4;
  size3 = 80;
  list_->UpdateDataIncrementally(true);
  EXPECT_EQ(Shown(*list_), (std::vector<int>{0, 1, 2, 3}));
  // Slots past the count are emptied, not removed, so managedItems may be longer than dataCount.
  EXPECT_EQ(list_->managedItems.size(), 10u);
  EXPECT_EQ(list_->managedItems[3].rect.height, 80);  // recomputed though the update keeps rectangles
  EXPECT_EQ(list_->managedItems[2].rect.y, -150);
  // Six items leave, but the pool keeps at most its size of 4 idle.
  EXPECT_EQ(static_cast<int>(list_->itemPool->idleCount()), std::min(4, idleBefore + 6));
  // With no data left every item goes and the content has nothing to scroll over.
  count_ = 0;
  list_->UpdateData(true);
  EXPECT_TRUE(Shown(*list_).empty());
  const auto& c = list_->criticalItemIndex;
  // No slot is shown, hence -1 twice; the slot before is held at 0 and the slot after at count - 1
  // = -1, so code reading these must allow for -1.
  EXPECT_EQ(std::vector<int>(c.begin(), c.end()), (std::vector<int>{-1, -1, 0, -1}));
  EXPECT_EQ(content()->rect().height, 0);
  EXPECT_EQ(list_->managedItems.size(), 10u);
}

TEST_F(SuperScrollRectTest, MissingCountDelegateCountsAsNoData) {
  Make({100, 100}, Layout::Vertical);
  list_->UpdateData(true);
  ASSERT_FALSE(Shown(*list_).empty());
  list_->ResetAllDelegates();
  list_->UpdateData(true);
  // count_ is still 10 here; the list empties because the delegate that reports it is gone.
  EXPECT_TRUE(Shown(*list_).empty());
  EXPECT_EQ(list_->dataCount, 0);
}

TEST_F(SuperScrollRectTest, ScrollToClampsAndPutsTheItemAtTheStart) {
  Make({100, 100}, Layout::Vertical);  // 500 high content, 400 hidden
  list_->UpdateData(true);
  struct Case {
    int index;
    float contentY;
    std::vector<int> shown;
  };
  // Index 3 starts at 3 * 50 = 150. Index 99 is clamped to 9, whose start at 450 is past the
  // largest scroll of 400, so 8 and 9 are shown rather than 9 at the top.
  const Case cases[] = {{3, 150, {3, 4}}, {99, 400, {8, 9}}, {-5, 0, {0, 1}}, {9, 400, {8, 9}}};
  for (const auto& c : cases) {
    list_->ScrollTo(c.index);
    EXPECT_NEAR(content()->anchoredPosition().y, c.contentY, 1e-3f) << c.index;
    EXPECT_EQ(Shown(*list_), c.shown) << c.index;
  }
  // ResetContentPosition moves back to the start without a visibility pass.
  binds_.clear();
  list_->ResetContentPosition();
  EXPECT_NEAR(content()->anchoredPosition().y, 0, 1e-3f);
  EXPECT_TRUE(binds_.empty());
}

TEST_F(SuperScrollRectTest, ScrollToWithShortOrNoContentStaysAtTheStart) {
  for (Layout layout : {Layout::Vertical, Layout::Horizontal}) {
    Make({400, 400}, layout);
    count_ = 2;  // shorter than the view on both axes
    list_->UpdateData(true);
    // Item 1 starts 50 down or 100 across, yet the content fits in the view, so there is no
    // distance to scroll and the position stays at zero.
    list_->ScrollTo(1);
    const Vector2 at = content()->anchoredPosition();
    EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y));
    EXPECT_EQ(at, (Vector2{0, 0}));
    list_->ResetContentPosition();
    EXPECT_EQ(content()->anchoredPosition(), (Vector2{0, 0}));
    count_ = 0;
    list_->UpdateData(true);
    list_->ScrollTo(3);  // no slot to go to: nothing happens
    list_->ResetContentPosition();
    EXPECT_EQ(content()->anchoredPosition(), (Vector2{0, 0}));
    list_.reset();
    count_ = 10;
  }
}

TEST_F(SuperScrollRectTest, ItemsComeFromTheCallerOnlyWithBothDelegatesAndGoBackWhereTheyCameFrom) {
  Make({100, 100}, Layout::Vertical);
  std::vector<Item> made, returned;
  // Each call makes a new item on its own object, so the size of made tells how often the list
  // asked the caller.
  auto get = [&](int) {
    auto item = std::make_shared<TestItem>();
    auto* go = engine::GameObject::CreateWithRect("Own");
    item->Init(go->AddComponent<UIViewBase>());
    made.push_back(item);
    return item;
  };
  auto recycle = [&](Item item) { returned.push_back(item); };
  list_->SetItemGetAndRecycleFunc(get, nullptr);  // one missing: the pool serves
  list_->UpdateData(true);
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(ChildCount(content()->gameObject()), 2);
  list_->SetItemGetAndRecycleFunc(get, recycle);
  view_->DoSetContentAnchoredPosition({0, 50});  // 0 leaves, 2 enters from the caller
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(list_->managedItems[2].item, made[0]);
  EXPECT_EQ(made[0]->RectTrans->parent(), content()->transform());
  // The delegates change while items are shown: each still goes back to its source.
  list_->SetItemGetAndRecycleFunc(nullptr, nullptr);
  ASSERT_EQ(list_->itemPool->idleCount(), 1u);  // item 0's view
  // Slots 1 and 2 leave, 8 and 9 enter. The caller's item goes to the recycle function that was
  // set when it was obtained, though that delegate is now null; the two pooled views are taken
  // again, so the caller is not asked for more.
  view_->DoSetContentAnchoredPosition({0, 400});
  ASSERT_EQ(returned.size(), 1u);
  EXPECT_EQ(returned[0], made[0]);
  EXPECT_EQ(made.size(), 1u);
  EXPECT_EQ(list_->itemPool->idleCount(), 0u);  // item 1's view back, both taken for 8 and 9
  EXPECT_EQ(Shown(*list_), (std::vector<int>{8, 9}));
}

TEST_F(SuperScrollRectTest, AsyncBinderSeesWhenItsItemMovedOn) {
  // A pass hands the views of the slots that leave to the slots that enter, whatever the pool's
  // size, so the first binders' items move on and the binders can tell by the data index.
  for (const int poolSize : {0, 4}) {
    SCOPED_TRACE(poolSize);
    list_.reset();
    Make({100, 100}, Layout::Vertical, {100, 50}, poolSize);
    struct Done {
      int started, current;
    };
    std::vector<Done> done;
    list_->SetUpdateFunc(List::UpdateFunc{});
    list_->SetUpdateFunc(List::UpdateFuncAsync([&](int i, Item item) -> engine::Task<> {
      co_await engine::NextFrame{};
      // Runs a frame after the bind and records the index it was started for beside the index the
      // item has by then; a difference means the item has been given to other data.
      done.push_back({i, item->dataIndex});
    }));
    list_->UpdateData(true);
    EXPECT_EQ(Shown(*list_), (std::vector<int>{0, 1}));  // shown at once, not awaited
    EXPECT_TRUE(done.empty());
    const auto ContentChildren = [this] { return content()->transform()->children(); };
    const auto views = ContentChildren();
    // Moved before a frame runs, so binders 0 and 1 are still suspended when their items are
    // rebound. On resuming they find 2 or 3, which gives two stale results out of four.
    view_->DoSetContentAnchoredPosition({0, 100});  // 0 and 1 leave; their views serve 2 and 3
    Frames(2);
    ASSERT_EQ(done.size(), 4u);
    int stale = 0;
    for (const auto& d : done) stale += d.started != d.current;
    EXPECT_EQ(stale, 2);
    EXPECT_EQ(ContentChildren(), views);  // rebound in place: no copies made, none destroyed
  }
}

TEST_F(SuperScrollRectTest, ShowHideCyclesReuseOnePoolAndLeakNothing) {
  Make({100, 100}, Layout::Vertical, {100, 50}, 2);
  list_->UpdateData(true);
  for (int cycle = 0; cycle < 5; ++cycle) {
    view_->gameObject()->SetActive(false);
    EXPECT_FALSE(list_->initialized);
    view_->gameObject()->SetActive(true);
    list_->UpdateData(false);
    Frames(1);
    // Alternates between items 6, 7 and 0, 1, so both shown items are replaced on each jump; the
    // last cycle, 4, leaves the content at 300.
    view_->DoSetContentAnchoredPosition({0, cycle % 2 ? 0.0f : 300.0f});
  }
  int pools = 0;
  for (int i = 0; i < view_->transform()->childCount(); ++i)
    pools += view_->transform()->GetChild(i)->gameObject()->name() == "POOL";
  EXPECT_EQ(pools, 1);
  EXPECT_LE(ChildCount(list_->poolObject()), 2);
  EXPECT_EQ(ChildCount(content()->gameObject()), 2);
  EXPECT_EQ(content()->anchoredPosition(), (Vector2{0, 300}));
}

TEST_F(SuperScrollRectTest, DestroyingTheViewDestroysIdleItems) {
  Make({100, 100}, Layout::Vertical, {100, 50}, 4);
  list_->UpdateData(true);
  count_ = 0;
  list_->UpdateData(true);
  ASSERT_EQ(list_->itemPool->idleCount(), 2u);
  engine::Object::Destroy(view_->gameObject());
  // The checks wait a frame so that the requested destruction has taken effect.
  Frames(1);
  EXPECT_EQ(list_->itemPool->idleCount(), 0u);
  EXPECT_EQ(engine::GameObject::Find("List"), nullptr);
  list_.reset();  // the controller outlives its view harmlessly
}

TEST_F(SuperScrollRectTest, DragAfterReloadRestartsInsteadOfMoving) {
  Make({100, 100}, Layout::Vertical);
  list_->UpdateData(true);
  es_->InjectPointerDown({200, 200});
  es_->InjectPointerMove({200, 215});
  Frames(1);
  es_->InjectPointerMove({200, 225});
  Frames(1);
  const float before = content()->anchoredPosition().y;
  EXPECT_GT(before, 0);
  view_->reloadFlag = true;
  // This move of 20 is swallowed: it clears the flag and makes 245 the new start. The drag itself
  // goes on, so the move to 255 adds 10, not 30.
  es_->InjectPointerMove({200, 245});
  Frames(1);
  EXPECT_FALSE(view_->reloadFlag);
  EXPECT_EQ(content()->anchoredPosition().y, before);
  EXPECT_TRUE(view_->dragging());
  es_->InjectPointerMove({200, 255});
  Frames(1);
  EXPECT_NEAR(content()->anchoredPosition().y, before + 10, 1e-3f);  // from the restart point
  es_->InjectPointerUp({200, 255});
}

}  // namespace

// The fixed-cell grid list on the manual clock: cell positions, content sizes, scrolling with
// reuse and bind counts, jumps, re-binding one cell, hide callbacks, the auto-hidden scrollbar,
// and the degenerate layouts (no cells per line, no pitch, no data, no Init).
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "GridFixture.h"
#include "engine/loop/Routine.h"
#include "engine/serialize/Prefab.h"
#include "engine/ui/widgets/Scrollbar.h"
#include "engine/ui/widgets/SliderDirection.h"

using namespace lists_test;
using engine::Vector2;
using engine::Vector3;

namespace {

// Drives the list through a working scroll view and checks which cells exist, where they sit and
// which were bound. The layout settings live on view_, the list logic in grid_, and binds_ records
// the cell and index of binder calls, so tests clear it to see only what a later step binds. A
// scroll moves leaving cells to _unUsedQueue and takes them back for entering lines, while
// UpdateData passes cells through _poolItemList and binds the range anew. Init has to supply the
// binder and the count callback before UpdateData can show anything.
class VirtualScrollRectTest : public GridFixture {};

TEST_F(VirtualScrollRectTest, GetPositionPlacesCellsByLineAndPlaceInLine) {
  MakeGrid({});
  struct Case {
    const char* name;
    Arrangement movement;
    int rowNum;
    Vector2 size, space;
    float topPadding;
    int index;
    Vector3 at;
  };
  const Case cases[] = {
      {"one per row", Arrangement::Vertical, 1, {500, 100}, {0, 0}, 0, 3, {0, -300, 0}},
      {"two per row", Arrangement::Vertical, 2, {500, 100}, {0, 0}, 0, 3, {500, -100, 0}},
      {"two per column", Arrangement::Horizontal, 2, {500, 100}, {0, 0}, 0, 5, {1000, -100, 0}},
      {"spacing and top padding", Arrangement::Vertical, 3, {100, 50}, {10, 5}, 20, 7, {110, -130, 0}},
      {"top padding is vertical only", Arrangement::Horizontal, 1, {100, 50}, {0, 0}, 20, 2, {200, 0, 0}},
      {"hidden index rounds toward zero", Arrangement::Vertical, 4, {100, 50}, {0, 0}, 0, -2, {-200, 0, 0}},
      {"unknown arrangement", static_cast<Arrangement>(7), 2, {100, 50}, {0, 0}, 0, 5, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    // No Init or UpdateData is needed between cases, because GetPosition works from the settings
    // as they are at the call.
    view_->_movement = c.movement;
    view_->rowNum = c.rowNum;
    view_->CellSize = c.size;
    view_->CellSpace = c.space;
    view_->TopPadding = c.topPadding;
    EXPECT_EQ(view_->GetPosition(c.index), c.at) << c.name;
  }
}

// The length is lines * pitch minus one spacing, with the lines rounded up. Ten rows give 10 * 110
// - 10 = 1090, ten items in threes give 4 * 100 = 400, and five items in columns of two give 3 *
// 104 - 4 = 308. With no items only the minus spacing is left.
TEST_F(VirtualScrollRectTest, ContentLengthCoversTheLinesWithoutTopPadding) {
  struct Case {
    const char* name;
    Layout layout;
    int count;
    Vector2 content;  // width, height
  };
  const Case cases[] = {
      {"ten rows with spacing", {.cellSpace = {0, 10}}, 10, {500, 1090}},
      {"ten in rows of three", {.rowNum = 3}, 10, {500, 400}},
      {"columns",
       {.movement = Arrangement::Horizontal, .rowNum = 2, .cellSize = {100, 50}, .cellSpace = {4, 0}},
       5,
       {308, 0}},
      {"no items: minus the spacing", {.cellSpace = {0, 10}}, 0, {500, -10}},
      {"no items, no spacing", {}, 0, {500, 0}},
  };
  for (const auto& c : cases) {
    // Set before Start, which already builds the list from this count.
    count_ = c.count;
    Start(c.layout);
    view_->TopPadding = 40;  // never part of the length
    // Computes the length again now that TopPadding is 40; without this call the check would see
    // only the size from before the change.
    grid_->UpdateData(false);
    EXPECT_EQ(content_->rect().size(), c.content) << c.name;
    // The scroll view takes a negative length: positions stay numbers and a drag moves nothing
    // into NaN.
    Frames(2);
    es_->InjectPointerDown({200, 200});
    es_->InjectPointerMove({200, 260});
    Frames(1);
    // The frame before the release lets the move be handled while the pointer is still down, so
    // that it counts as a drag.
    es_->InjectPointerUp({200, 260});
    Frames(1);
    EXPECT_TRUE(std::isfinite(scroll_->verticalNormalizedPosition())) << c.name;
    EXPECT_TRUE(std::isfinite(content_->anchoredPosition().y)) << c.name;
    // The list goes first because it takes its listener off the scroll view as it is destroyed, so
    // the scroll view must still exist.
    grid_.reset();
    engine::Object::DestroyImmediate(scroll_->gameObject());
  }
}

TEST_F(VirtualScrollRectTest, ScrollingHidesLeavingCellsAndBindsOnlyEnteringOnes) {
  Start({});
  EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(grid_->createdCount(), 6);
  std::vector<GridCell*> firstCells;
  // Keeps the cell objects by the index they first showed, to prove below that the same objects
  // are reused and not merely that the count stays at six.
  for (const auto& b : binds_) firstCells.push_back(b.cell);
  binds_.clear();

  ScrollTo({0, 250});  // line 2: 0 and 1 leave, oldest hidden first reused first
  EXPECT_EQ(ShownIndices(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  ASSERT_EQ(BoundIndices(), (std::vector<int>{6, 7}));
  EXPECT_EQ(binds_[0].cell, firstCells[1]);  // the walk runs from the back: 1 was queued first
  EXPECT_EQ(binds_[1].cell, firstCells[0]);
  EXPECT_EQ(binds_[0].cell->View->gameObject()->transform()->localPosition(), Vector3(0, -600, 0));
  binds_.clear();

  ScrollTo({0, 350});
  EXPECT_EQ(BoundIndices(), (std::vector<int>{8}));
  EXPECT_EQ(ShownIndices(), (std::vector<int>{3, 4, 5, 6, 7, 8}));
  binds_.clear();

  ScrollTo({0, 399});  // a step within the line does nothing
  EXPECT_TRUE(binds_.empty());
  ScrollTo({0, 250});
  EXPECT_EQ(BoundIndices(), (std::vector<int>{2}));
  // The cell that showed 8 is hidden and then appended for 2, so list order stops being index
  // order once the list scrolls back.
  EXPECT_EQ(ShownIndices(), (std::vector<int>{3, 4, 5, 6, 7, 2}));
  EXPECT_EQ(grid_->createdCount(), 6);
  EXPECT_TRUE(grid_->_unUsedQueue.empty());
  // At the end of the data three cells are left over: parked out of sight, still active.
  ScrollTo({0, 9700});
  EXPECT_EQ(ShownIndices(), (std::vector<int>{97, 98, 99}));
  ASSERT_EQ(grid_->_unUsedQueue.size(), 3u);
  GridCell* hidden = grid_->_unUsedQueue.front().get();
  EXPECT_EQ(hidden->Index(), VirtualScrollRectItem::kHiddenIndex);
  EXPECT_EQ(hidden->View->gameObject()->transform()->localPosition(), Vector3(-4000, 0, 0));
  EXPECT_TRUE(hidden->View->gameObject()->activeSelf());
  EXPECT_EQ(grid_->createdCount(), 6);
  // Parked cells stay children of the content, so the child count matches the created count and
  // not the shown one.
  EXPECT_EQ(content_->transform()->childCount(), 6);
  EXPECT_EQ(log_.CountOfType(engine::LogType::Error), 0) << log_.Dump();
}

TEST_F(VirtualScrollRectTest, FullUpdateParksEveryCellAndBindsTheRangeAgain) {
  // Two per row and three lines make six cells.
  Start({.rowNum = 2, .viewCount = 3});
  ScrollTo({0, 150});  // line 1: 2..7
  std::vector<std::pair<int, int>> scrolls;
  grid_->OnScroll = [&](int line, int end) { scrolls.push_back({line, end}); };
  binds_.clear();
  grid_->UpdateData(false);
  EXPECT_EQ(BoundIndices(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  // The end is one past the last shown index: (1 + 3) * 2 = 8.
  EXPECT_EQ(scrolls, (std::vector<std::pair<int, int>>{{1, 8}}));
  EXPECT_EQ(grid_->createdCount(), 6);  // parked cells serve the rebuilt range
  EXPECT_TRUE(grid_->_unUsedQueue.empty());
  EXPECT_TRUE(grid_->_poolItemList.empty());
  // Fewer items than lines kept: lines shown = min(count, viewCount).
  count_ = 2;
  grid_->UpdateData(false);
  EXPECT_EQ(grid_->mViewCount, 2);
  EXPECT_EQ(ShownIndices(), (std::vector<int>{}));  // line 1 starts past the data
  EXPECT_EQ(grid_->_poolItemList.size(), 6u);
}

TEST_F(VirtualScrollRectTest, OnScrollReportsLineAndEndOfShownRange) {
  Start({});
  std::vector<std::pair<int, int>> scrolls;
  grid_->OnScroll = [&](int line, int end) { scrolls.push_back({line, end}); };
  ScrollTo({0, 250});
  ScrollTo({0, 260});
  EXPECT_EQ(scrolls, (std::vector<std::pair<int, int>>{{2, 8}}));
}

TEST_F(VirtualScrollRectTest, TurnIndexItemPutsTheLineAtTheStart) {
  struct Case {
    const char* name;
    Layout layout;
    int count, index;
    Vector2 content;
    int firstShown;  // -1: none
  };
  const Case cases[] = {
      {"middle: cellPadiding per line, refresh by pitch", {}, 100, 50, {0, 5250}, 52},
      {"fewer items than viewCount", {}, 4, 2, {0, 0}, 0},
      {"negative index", {}, 100, -1, {0, 0}, 0},
      {"clamped to the last lines", {}, 100, 99, {0, 95 * 105}, 99},
      {"line rounded up", {.rowNum = 2}, 100, 3, {0, 210}, 4},
      {"columns go left", {.movement = Arrangement::Horizontal, .cellSize = {100, 50}}, 100, 10, {-1050, 0}, 10},
  };
  for (const auto& c : cases) {
    count_ = c.count;
    Start(c.layout);
    view_->cellPadiding = 5;
    // A leftover velocity would carry the content on after the jump, so the jump has to clear it.
    scroll_->SetVelocity({0, 500});
    grid_->TurnIndexItem(c.index);
    EXPECT_EQ(scroll_->velocity(), Vector2(0, 0)) << c.name;
    EXPECT_EQ(content_->anchoredPosition(), c.content) << c.name;
    const auto shown = ShownIndices();
    ASSERT_FALSE(shown.empty()) << c.name;
    // Takes the smallest index and not the front one, since reused cells may stand in the list out
    // of index order.
    EXPECT_EQ(*std::min_element(shown.begin(), shown.end()), c.firstShown) << c.name;
    grid_.reset();
    engine::Object::DestroyImmediate(scroll_->gameObject());
    binds_.clear();
  }
}

TEST_F(VirtualScrollRectTest, ResetPostionGoesBackToTheTop) {
  Start({});
  ScrollTo({3, 950});
  scroll_->SetVelocity({0, 500});
  const Vector3 before = content_->localPosition();
  grid_->ResetPostion();
  // Only y is reset; the x offset left by the scroll stays as it was.
  EXPECT_EQ(content_->localPosition(), Vector3(before.x, 0, before.z));
  EXPECT_EQ(scroll_->velocity(), Vector2(0, 0));
  EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(VirtualScrollRectTest, UpdateDataByIndexRebindsOnlyAShownCell) {
  Start({});
  ScrollTo({0, 250});  // shows 2..7
  binds_.clear();
  // With 2 to 7 shown, 1 and 9 fail the range test. Its upper end is inclusive, so 8 gets through,
  // but the search among the shown cells finds none and nothing is bound.
  for (int i : {1, 8, 9, 4}) grid_->UpdateDataByIndex(i);  // 8 passes the range test; no cell shows it
  ASSERT_EQ(BoundIndices(), (std::vector<int>{4}));
  EXPECT_EQ(binds_[0].cell->Index(), 4);
}

TEST_F(VirtualScrollRectTest, OnSetFalseDelRunsAtTheNextHideOnly) {
  Start({});
  // A raw pointer is enough, because cells are reused and not destroyed while the list lives.
  GridCell* cell = grid_->_itemList[0].get();
  int runs = 0;
  cell->OnSetFalseDel = [&] { ++runs; };
  ScrollTo({0, 100});  // cell 0 hidden
  EXPECT_EQ(runs, 1);
  // The callback is used up by the hide that runs it, so a reused cell does not fire it for a
  // later item.
  EXPECT_FALSE(cell->OnSetFalseDel);
  ScrollTo({0, 0});
  ScrollTo({0, 600});  // shown again as 0, hidden again
  EXPECT_EQ(runs, 1);
  // A callback may set the next one: it is kept for the hide after.
  cell->OnSetFalseDel = [&] {
    ++runs;
    cell->OnSetFalseDel = [&] { runs += 10; };
  };
  // The first hide raises runs from 1 to 2 and installs the replacement; the second adds 10,
  // giving 12. If the list cleared the callback after running it, the replacement would be lost.
  cell->SetFalse();
  cell->SetFalse();
  EXPECT_EQ(runs, 12);
  // A hide callback that rebuilds the list while the list is hiding cells: cells out of their
  // lists while their callbacks run make the nested rebuilds take new ones, but every cell ends
  // in exactly one list and the shown range is right.
  ScrollTo({0, 0});
  // Only the callbacks are assigned here. They fire during the next scroll, when items 0 to 2
  // leave, and re-enter UpdateData while that scroll is still at work.
  for (const auto& shown : grid_->_itemList) shown->OnSetFalseDel = [this] { grid_->UpdateData(false); };
  ScrollTo({0, 300});
  auto shown = ShownIndices();
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<int>{3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(grid_->_itemList.size(), 6u);
  // Compared with createdCount and not with six, since the nested rebuilds may create extra cells.
  // A lost cell would make the sum too small, a cell in two lists too large.
  EXPECT_EQ(grid_->_itemList.size() + grid_->_unUsedQueue.size() + grid_->_poolItemList.size(),
            static_cast<std::size_t>(grid_->createdCount()));
  EXPECT_EQ(content_->transform()->childCount(), grid_->createdCount());
}

// The method returns a reference to one list that it fills again on each call, so a caller who
// wants to keep a result across a scroll must copy it.
TEST_F(VirtualScrollRectTest, GetCurShowItemRefillsOneList) {
  Start({});
  const auto& first = grid_->GetCurShowItem();
  const auto* address = &first;
  ASSERT_EQ(first.size(), 6u);
  ScrollTo({0, 250});
  const auto& second = grid_->GetCurShowItem();
  EXPECT_EQ(&second, address);
  std::vector<int> indices;
  for (const auto& cell : second) indices.push_back(cell->Index());
  EXPECT_EQ(indices, grid_->GetCurShowItemIndexs());
  EXPECT_EQ(indices, (std::vector<int>{2, 3, 4, 5, 6, 7}));
}

TEST_F(VirtualScrollRectTest, AutoHideTakesTheScrollbarAwayAndBringsItBack) {
  MakeGrid({.rowNum = 2});
  auto* barGo = MakeRect("Bar", scroll_->gameObject(), {1, 0}, {1, 1}, {10, 0}, {20, 0});
  auto* handle = MakeRect("Handle", barGo, {0, 0}, {1, 1}, {}, {});
  auto* bar = barGo->AddComponent<engine::Scrollbar>();
  bar->SetHandleRect(handle->rectTransform());
  bar->SetDirection(engine::SliderDirection::BottomToTop);
  scroll_->SetVerticalScrollbar(bar);
  view_->Scrollbar = bar;
  view_->AutoHide = true;
  view_->AtuoHideRow = 3;
  view_->ExpandViewPort = 12;
  // A nonzero x makes the recorded origin distinguishable from a plain reset to zero.
  content_->SetAnchoredPosition({7, 0});
  grid_->Init(Grid::FreshScroll([this](CellPtr cell, int i) {
                binds_.push_back({cell.get(), i});
              }),
              [this] { return count_; });
  content_->SetAnchoredPosition({0, 0});
  // A second Init must not record the current position, or an origin taken after a shift would
  // drift with repeated calls.
  grid_->Init(Grid::FreshScroll([](CellPtr, int) {}), [this] { return count_; });  // the origin stays
  EXPECT_EQ(grid_->mOriginViewPortPos, Vector2(7, 0));

  // Six items in twos are exactly AtuoHideRow lines, so the limit itself still hides the bar.
  count_ = 6;  // fits in three lines of two
  content_->SetAnchoredPosition({0, 40});
  grid_->UpdateData(true);
  EXPECT_EQ(scroll_->verticalScrollbar(), nullptr);
  EXPECT_EQ(scroll_->horizontalScrollbar(), nullptr);
  EXPECT_FALSE(barGo->activeSelf());
  EXPECT_EQ(content_->anchoredPosition(), Vector2(7, 0));  // the origin, not expanded
  Frames(1);
  bar->SetValue(0.5f);  // detached: the content does not follow
  Frames(1);
  EXPECT_EQ(content_->anchoredPosition(), Vector2(7, 0));

  count_ = 40;
  // Gives the bar a stale value without moving the content; the update must set it to 1, the top
  // for a BottomToTop bar.
  bar->SetValueWithoutNotify(0.2f);
  grid_->UpdateData(true);
  EXPECT_EQ(scroll_->verticalScrollbar(), bar);
  EXPECT_TRUE(barGo->activeInHierarchy());
  EXPECT_FLOAT_EQ(bar->value(), 1);
  // The origin 7 plus ExpandViewPort 12 gives x = 19, while y returns to the start.
  EXPECT_EQ(content_->anchoredPosition(), Vector2(19, 0));  // expanded across the scroll axis
  Frames(1);
  bar->SetValue(0);  // attached again: the bar scrolls the list to its end
  Frames(1);
  EXPECT_NEAR(content_->anchoredPosition().y, 2000 - 600, 1e-3f);
  EXPECT_EQ(ShownIndices().front(), 28);
  // An active scrollbar is left as it is.
  scroll_->SetVerticalScrollbar(nullptr);
  // The bar's object is still active, so the update does not attach it again even though the
  // scroll view has lost it.
  grid_->UpdateData(false);
  EXPECT_EQ(scroll_->verticalScrollbar(), nullptr);
}

TEST_F(VirtualScrollRectTest, HorizontalListReattachesTheHorizontalScrollbar) {
  MakeGrid({.movement = Arrangement::Horizontal, .cellSize = {100, 50}});
  auto* barGo = MakeRect("Bar", scroll_->gameObject(), {0, 0}, {1, 0}, {0, -10}, {0, 20});
  auto* bar = barGo->AddComponent<engine::Scrollbar>();
  // The bar starts inactive, because the update attaches only a bar that is not already active.
  barGo->SetActive(false);
  view_->Scrollbar = bar;
  grid_->Init(Grid::FreshScroll([](CellPtr, int) {}), [this] { return count_; });
  grid_->UpdateData(true);
  EXPECT_EQ(scroll_->horizontalScrollbar(), bar);
  EXPECT_EQ(scroll_->verticalScrollbar(), nullptr);
  EXPECT_EQ(content_->anchoredPosition(), Vector2(0, 0));  // ExpandViewPort 0 in y
}

TEST_F(VirtualScrollRectTest, RefreshIsTheOnlyRunTimeListenerAndEditorCallsStay) {
  MakeGrid({});
  int others = 0;
  // Added before Init, so it is among the run-time listeners that the list replaces with its own
  // refresh.
  scroll_->onValueChanged.AddListener([&](Vector2) { ++others; });
  scroll_->onValueChanged.AddPersistentListener(view_, "Anything");
  grid_->Init(Grid::FreshScroll([this](CellPtr cell, int i) {
                binds_.push_back({cell.get(), i});
              }),
              [this] { return count_; });
  grid_->UpdateData(false);
  grid_->UpdateData(false);
  // Still one after two updates: the refresh listener is replaced and does not pile up.
  EXPECT_EQ(scroll_->onValueChanged.listenerCount(), 1);
  EXPECT_EQ(scroll_->onValueChanged.GetPersistentEventCount(), 1);
  binds_.clear();
  ScrollTo({0, 100});
  EXPECT_EQ(others, 0);
  EXPECT_EQ(BoundIndices(), (std::vector<int>{6}));
  // A list that goes takes its listener with it.
  grid_.reset();
  EXPECT_EQ(scroll_->onValueChanged.listenerCount(), 0);
  // Scrolling after the list is gone must not reach the destroyed object.
  ScrollTo({0, 300});
}

TEST_F(VirtualScrollRectTest, DegenerateLayoutsGiveLineZeroWithoutACrash) {
  struct Case {
    const char* name;
    Layout layout;
    int errors;
  };
  const Case cases[] = {
      {"rowNum 0 counts as 1, one error", {.rowNum = 0}, 1},
      {"negative rowNum", {.rowNum = -3}, 1},
      {"no pitch", {.cellSize = {500, 0}}, 0},
      {"pitch cancelled by spacing", {.cellSize = {500, 10}, .cellSpace = {0, -10}}, 0},
      {"columns without pitch", {.movement = Arrangement::Horizontal, .cellSize = {0, 50}}, 0},
  };
  for (const auto& c : cases) {
    log_.Clear();
    binds_.clear();
    Start(c.layout);
    // The mirrored offset moves forward on whichever axis the list uses. 250 is an ordinary
    // scroll, 1e30 gives a line no int can hold, and -250 lies before the start.
    for (float y : {250.0f, 1e30f, -250.0f}) ScrollTo({-y, y});
    grid_->TurnIndexItem(50);
    grid_->UpdateDataByIndex(3);
    grid_->UpdateData(true);
    for (const auto& cell : grid_->_itemList) cell->SetFalse();
    // The bad rowNum is read by many of the calls above, yet may be logged only once per list.
    EXPECT_EQ(log_.CountOfType(engine::LogType::Error), c.errors) << c.name << log_.Dump();
    EXPECT_FALSE(binds_.empty()) << c.name;
    grid_.reset();
    engine::Object::DestroyImmediate(scroll_->gameObject());
  }
}

TEST_F(VirtualScrollRectTest, LinesBeyondTheIntRangeShowNothing) {
  Start({.rowNum = 4, .cellSize = {100, 1}});
  ScrollTo({0, 3e9f});
  EXPECT_TRUE(ShownIndices().empty());
  ScrollTo({0, 0});
  // Six lines of four cells, so the list recovers fully from the overflow.
  EXPECT_EQ(ShownIndices().size(), 24u);
}

TEST_F(VirtualScrollRectTest, UpdateDataBeforeInitCountsZero) {
  MakeGrid({.cellSpace = {0, 10}});
  grid_->UpdateData(true);
  Frames(2);
  EXPECT_TRUE(ShownIndices().empty());
  // Zero lines times the pitch, minus the spacing of 10.
  EXPECT_EQ(content_->rect().height, -10);
  EXPECT_EQ(grid_->createdCount(), 0);
  EXPECT_EQ(log_.CountOfType(engine::LogType::Error), 0);
  // A negative count has no lines either.
  grid_->Init(Grid::FreshScroll([](CellPtr, int) {}), [] { return -5; });
  grid_->UpdateData(false);
  EXPECT_EQ(grid_->_dataCount, 0);
  EXPECT_EQ(content_->rect().height, -10);
}

TEST_F(VirtualScrollRectTest, ShowingAnIndexPastTheDataLogsAndShowsNothing) {
  count_ = 3;
  Start({});
  // Called directly, past the range cut that a refresh makes. With three items the valid indices
  // are 0 to 2, so 3 is the first one refused.
  grid_->ShowItem(3);
  EXPECT_TRUE(log_.Contains("Item不存在；index:3")) << log_.Dump();
  EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2}));
}

TEST_F(VirtualScrollRectTest, WithoutABinderCellsArePlacedUnbound) {
  MakeGrid({});
  // An empty function as binder: cells are still created and placed, and the missing call must be
  // skipped.
  grid_->Init(Grid::FreshScroll{}, [this] { return count_; });
  grid_->UpdateData(false);
  ASSERT_EQ(grid_->_itemList.size(), 6u);
  EXPECT_EQ(grid_->_itemList[3]->View->gameObject()->transform()->localPosition(), Vector3(0, -300, 0));
}

TEST_F(VirtualScrollRectTest, AsyncBinderChecksTheCellIndexBeforeItWrites) {
  MakeGrid({});
  struct Done {
    int started, current;
  };
  std::vector<Done> done;
  // The coroutine reaches its capture through the stored lambda, so the binder has to stay in
  // place until the started binds have finished. That is why the later Init comes only after the
  // frames have run.
  grid_->Init(Grid::FreshScrollAsync([&](CellPtr cell, int i) -> engine::Task<> {
                co_await engine::NextFrame{};
                done.push_back({i, cell->Index()});
              }),
              [this] { return count_; });
  grid_->UpdateData(false);
  EXPECT_TRUE(done.empty());  // started, not awaited
  EXPECT_EQ(ShownIndices().size(), 6u);
  grid_->TurnIndexItem(2);  // line 2 at once: 0 and 1 leave; their cells show 6 and 7
  Frames(3);
  // Six binds from the update and two for the entering items 6 and 7.
  ASSERT_EQ(done.size(), 8u);
  int stale = 0;
  for (const auto& d : done) stale += d.started != d.current;
  EXPECT_EQ(stale, 2);  // the binds of 0 and 1 see their cells moved on
  // The synchronous binder, once set, wins over the asynchronous one.
  grid_->Init(Grid::FreshScroll([this](CellPtr cell, int i) {
                binds_.push_back({cell.get(), i});
              }),
              [this] { return count_; });
  grid_->UpdateData(false);
  Frames(2);
  EXPECT_EQ(binds_.size(), 6u);
  EXPECT_EQ(done.size(), 8u);
}

TEST_F(VirtualScrollRectTest, TemplateOfALoadedSceneIsDeactivated) {
  auto* loose = engine::GameObject::CreateWithRect("Loose");
  loose->AddComponent<UIViewBase>();
  MakeGrid({});
  Grid keep(view_, loose);
  EXPECT_TRUE(loose->activeSelf());  // not in a loaded scene: left as it is
  player().world().SetActiveSceneName("Main");
  // The same template now belongs to a loaded scene, so constructing a list on it switches it off.
  Grid hide(view_, loose);
  EXPECT_FALSE(loose->activeSelf());
  hide.Init(Grid::FreshScroll([](CellPtr, int) {}), [] { return 2; });
  hide.UpdateData(false);
  // The cells come from an inactive template, so the list has to activate them itself.
  for (const auto& cell : hide._itemList) EXPECT_TRUE(cell->View->gameObject()->activeSelf());
  EXPECT_EQ(hide._itemList[0]->View->gameObject()->transform()->parent(), content_);
}

}  // namespace

namespace {

// The layout settings and the scrollbar are editor-set data: a prefab file gives them.
TEST_F(VirtualScrollRectTest, SettingsComeFromAPrefabFile) {
  const engine::Prefab prefab("GridList", nlohmann::json::parse(R"({
    "name": "GridList",
    "transform": {"rect": {"sizeDelta": [300, 300]}},
    "components": [
      {"type": "ScrollRect", "fields": {"m_Content": {"path": "Content", "component": "RectTransform"},
                                        "m_MovementType": 0}},
      {"type": "VirtualScrollRectView", "fields": {
        "TopPadding": 8, "_movement": 0, "cellPadiding": 2, "CellSize": [60, 40], "viewCount": 3,
        "rowNum": 2, "CellSpace": [4, 6], "Scrollbar": {"path": "Bar", "component": "Scrollbar"},
        "ExpandViewPort": 5, "AtuoHideRow": 1, "AutoHide": true}}],
    "children": [
      {"name": "Content", "transform": {"rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1]}}},
      {"name": "Bar", "components": [{"type": "Scrollbar"}]}]
  })"));
  // Instantiating under the canvas resolves the component paths, such as "Bar" and "Content", to
  // objects inside the new instance.
  engine::GameObject* go = engine::Instantiate(prefab, canvas_->transform());
  ASSERT_NE(go, nullptr);
  auto* view = go->GetComponent<VirtualScrollRectView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->TopPadding, 8);
  EXPECT_EQ(view->_movement, Arrangement::Horizontal);
  EXPECT_EQ(view->cellPadiding, 2);
  EXPECT_EQ(view->CellSize, Vector2(60, 40));
  EXPECT_EQ(view->viewCount, 3);
  EXPECT_EQ(view->rowNum, 2);
  EXPECT_EQ(view->CellSpace, Vector2(4, 6));
  ASSERT_NE(view->Scrollbar.get(), nullptr);
  EXPECT_EQ(view->Scrollbar->gameObject()->name(), "Bar");
  EXPECT_EQ(view->ExpandViewPort, 5);
  EXPECT_EQ(view->AtuoHideRow, 1);
  EXPECT_TRUE(view->AutoHide);
  ASSERT_NE(view->ScrollView(), nullptr);
  EXPECT_EQ(view->ScrollView()->content->gameObject()->name(), "Content");
  EXPECT_EQ(view->GetPosition(3), Vector3(64, -46, 0));
}

}  // namespace

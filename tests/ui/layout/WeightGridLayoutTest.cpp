// The weighted row: shares by weight, insert previews, sliding moves and their faults.
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/TweenSystem.h"
#include "support/UIFixture.h"
#include "ui/layout/HoizontalWeightGridLayout.h"
#include "ui/layout/WeightGridElement.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

// Drives a horizontal row that divides its width among weighted elements, placing them at once or
// sliding them there. The fixture builds a row with weights 1 and 2, and the tests change weights
// or insert a virtual element, rebuild, and read centres and widths. A slide advances only with
// frames and holds the element's lock until it ends, so the tests on motion depend on exact frame
// counts. The last group maps a dragged element's world position to an insert slot.
class WeightGridLayoutTest : public UIFixture {
 protected:
  // A row 300 wide with its left edge at world x 0, under a holder that may flatten it.
  WeightGridLayoutTest() {
    auto* canvas = MakeCanvas();
    holder_ = MakeRect("Holder", canvas, {0, 0.5f}, {0, 0.5f}, {}, {300, 40}, {0, 0.5f});
    // The pivot sits on the left edge because the layout warns about a row with another one, and
    // other tests count warnings.
    auto* row = MakeRect("Row", holder_, {0, 0.5f}, {0, 0.5f}, {}, {300, 40}, {0, 0.5f});
    layout_ = row->AddComponent<HoizontalWeightGridLayout>();
    for (int w : {1, 2}) {
      auto* e = MakeRect("E", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10})->AddComponent<WeightGridElement>();
      e->Weight = w;
      elements_.push_back(e);
    }
    Frames(1);  // a player's first frame has no elapsed time
  }
  float X(int i) const { return elements_[i]->CachedRectTrans->anchoredPosition().x; }
  float Width(int i) const { return elements_[i]->CachedRectTrans->sizeDelta().x; }

  GameObject* holder_;
  HoizontalWeightGridLayout* layout_;
  std::vector<WeightGridElement*> elements_;
};

TEST_F(WeightGridLayoutTest, SharesTheWidthByWeight) {
  EXPECT_EQ(layout_->mGridSize, 300);
  layout_->Rebuild(false);
  EXPECT_EQ(Width(0), 100);
  EXPECT_EQ(Width(1), 200);
  // Positions are centres: the first share covers 0 to 100, the second 100 to 300.
  EXPECT_EQ(X(0), 50);
  EXPECT_EQ(X(1), 200);
  // Inserting weight 1 raises the total to 4, so the new share is 300 / 4 = 75 wide and its centre
  // at the end is 300 - 37.5 = 262.5.
  EXPECT_EQ(layout_->GetInsertToLastPos(1), (Vector3{262.5f, 0, 0}));
  layout_->RebuildWithInsertWeight(1);
  EXPECT_EQ(Width(0), 75);
  EXPECT_EQ(Width(1), 150);
  EXPECT_EQ(log_.CountOfType(LogType::Warning), 0);
}

TEST_F(WeightGridLayoutTest, SlidesToTheSnappedTargetsInAMoveOfPointOneFiveSeconds) {
  // Moved off the row's axis so that the immediate reset of y can be told from the gradual move in
  // x.
  elements_[0]->CachedRectTrans->SetAnchoredPosition({0, 12});
  layout_->RebuildWithInsertWeight(1);                                // targets 37.5 and 150: 37.5 snaps to 38
  EXPECT_EQ(elements_[0]->CachedRectTrans->anchoredPosition().y, 0);  // the cross axis goes at once
  Frames(1);
  EXPECT_TRUE(elements_[0]->IsLock());
  Frames(8);  // 9/60 s = 0.15 s
  EXPECT_FALSE(elements_[0]->IsLock());
  EXPECT_FALSE(elements_[1]->IsLock());
  EXPECT_EQ(X(0), 38);
  EXPECT_EQ(X(1), 150);
}

TEST_F(WeightGridLayoutTest, ResetStopsInPlace) {
  layout_->Rebuild(true);
  // Three frames are 0.05 s of a 0.15 s move, so the element is caught between its start and its
  // target of 200.
  Frames(3);
  EXPECT_TRUE(elements_[1]->IsLock());
  elements_[1]->Reset();
  const float x = X(1);
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 200);
  Frames(20);
  EXPECT_EQ(X(1), x);
  EXPECT_FALSE(elements_[1]->IsLock());
}

TEST_F(WeightGridLayoutTest, APlacementWithoutTweenEndsAnyRunningMove) {
  layout_->Rebuild(true);
  Frames(2);
  elements_[0]->Weight = 2;
  elements_[1]->Weight = 1;
  layout_->Rebuild(false);
  Frames(20);
  // The swapped weights give shares of 200 and 100 with centres at 100 and 250; a surviving slide
  // would have ended at 50 and 200.
  EXPECT_EQ(X(0), 100);  // the new targets, not the slide's old ones
  EXPECT_EQ(X(1), 250);
}

TEST_F(WeightGridLayoutTest, ADisabledOrDestroyedElementStopsMoving) {
  layout_->Rebuild(true);
  Frames(2);
  elements_[0]->SetEnabled(false);
  EXPECT_FALSE(elements_[0]->IsLock());
  const float x = X(0);
  Object::DestroyImmediate(elements_[1]->gameObject());
  Frames(20);
  EXPECT_EQ(X(0), x);
  // The destroyed element must leave no tween behind, as it would keep writing to an object that
  // is gone.
  EXPECT_EQ(player().Service<TweenSystem>().playingCount(), 0);
}

TEST_F(WeightGridLayoutTest, WeightsSummingToZeroSkipTheLayoutAndLogOnce) {
  layout_->Rebuild(false);
  for (auto* e : elements_) e->Weight = 0;
  layout_->Rebuild(false);
  layout_->Rebuild(true);
  // Still the values of the first rebuild with weights 1 and 2: a zero sum leaves positions and
  // widths alone.
  EXPECT_EQ(X(0), 50);
  EXPECT_EQ(Width(1), 200);
  EXPECT_EQ(log_.CountOfType(LogType::Warning), 1);
  // Here the weight to insert is 0 as well, so there is no total to divide by and the zero vector
  // is returned.
  EXPECT_EQ(layout_->GetInsertToLastPos(0), Vector3{});
}

TEST_F(WeightGridLayoutTest, ARowWithAnotherPivotWarns) {
  layout_->gameObject()->rectTransform()->SetPivot({0.5f, 0.5f});
  layout_->Rebuild(false);
  layout_->Rebuild(false);
  EXPECT_EQ(log_.CountOfType(LogType::Warning), 1);
}

struct InsertCase {
  const char* name;
  float worldX;  // of the dragged element's pivot
  int index;
  float x;
};
class InsertPosition : public WeightGridLayoutTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertPosition, FindsTheSlotBeforeTheFirstCentreBeyondTheDraggedEdge) {
  // Flattened along z, as screens scale their elements: the row's local space still works.
  holder_->transform()->SetLocalScale({1, 1, 0});
  layout_->Rebuild(false);
  auto* dragged = MakeRect("Dragged", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {75, 40});
  dragged->transform()->SetPosition({GetParam().worldX, 50, 0});
  // Starts at a value that no slot has, so an index that was never written would show.
  int index = -1;
  const Vector3 at = layout_->GetInsertElementPosition(dragged->rectTransform(), 1, index);
  EXPECT_EQ(index, GetParam().index);
  EXPECT_FLOAT_EQ(at.x, GetParam().x);
}
// Rebuilt centres are 50 and 200, and the dragged element reaches 37.5 to either side. At 100 it
// spans 62.5 to 137.5, past the first centre but short of the second, so the index is 1. The
// slot's x is the shares before it plus half its own: 75 + 37.5 = 112.5.
INSTANTIATE_TEST_SUITE_P(Cases, InsertPosition,
                         ::testing::Values(InsertCase{"LeftOfTheRow", 10, 0, 37.5f},
                                           InsertCase{"BeforeTheSecond", 100, 1, 112.5f},
                                           InsertCase{"BeyondEveryCentre", 290, 2, 262.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

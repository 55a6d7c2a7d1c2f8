// The grid's placement, extent, content fit and alignment as a table of layouts.
#include <vector>

#include <gtest/gtest.h>

#include "support/UIFixture.h"
#include "ui/layout/MGridLayoutGroup.h"

using namespace engine;
using testing_support::UIFixture;
using Grid = MGridLayoutGroup;

namespace {

// Describes one grid layout and its expected outcome; the parameterised test turns it into a grid
// with children, rebuilds once and compares cell positions, extent and final size. Positions are
// compared as distances from the edges of the start corner, which lets mirrored corners share one
// expected list. Defaults cover the usual case, so an entry names only what it changes. A separate
// test at the end checks that setters store values without laying out, which is why the table test
// has to call Rebuild itself.
struct GridCase {
  const char* name;
  Grid::StartCorner corner = Grid::StartCorner::TopLeft;
  Grid::Arrangement arrangement = Grid::Arrangement::HorizontalFlow;
  Grid::ChildAlignmentEnum alignment = Grid::ChildAlignmentEnum::TopLeft;
  // Cells per row in HorizontalFlow and per column in VerticalFlow; 0 derives the number from the
  // grid's width.
  int fixedCount = 3;
  RectOffset padding{};
  bool fitH = false, fitV = false, sortDisabled = false;
  int children = 5;
  int inactive = -1;            // index of an inactive child
  std::vector<Vector2> insets;  // of the children that get a cell, from the start corner's edges
  Vector2 wrap;
  // The grid's size after the rebuild; it stays at the initial 400 x 400 on an axis that is not
  // fitted.
  Vector2 size{400, 400};
};

class GridLayout : public UIFixture, public ::testing::WithParamInterface<GridCase> {};

// The distance of a child's edge from the parent's edge that it is placed against.
Vector2 InsetOf(const RectTransform* rt, bool fromLeft, bool fromTop) {
  // The anchored position points at the pivot, so the part of the child between pivot and edge is
  // taken off. With a size of 100 and a pivot of 0.5, x = 50 against the left edge gives 50 - 50 =
  // 0, and so does x = -50 against the right. Because y grows upwards, the top edge is the one
  // that needs the sign turned.
  const Vector2 ap = rt->anchoredPosition(), s = rt->sizeDelta(), p = rt->pivot();
  return {fromLeft ? ap.x - s.x * p.x : -ap.x - s.x * (1 - p.x), fromTop ? -ap.y - s.y * (1 - p.y) : ap.y - s.y * p.y};
}

TEST_P(GridLayout, PlacesChildrenAndReportsItsExtent) {
  const GridCase c = GetParam();
  auto* canvas = MakeCanvas();
  auto* go = MakeBox("Grid", canvas, {}, {400, 400});
  std::vector<RectTransform*> kids;
  for (int i = 0; i < c.children; ++i) {
    // The odd position and size mark a child the grid has not touched; the check for inactive
    // children looks for exactly this (7, 7).
    auto* kid = MakeBox("Cell", go, {7, 7}, {10, 10});
    if (i == c.inactive) kid->SetActive(false);
    kids.push_back(kid->rectTransform());
  }
  auto* grid = go->AddComponent<Grid>();
  grid->SetStartCorner(c.corner);
  grid->SetArrangement(c.arrangement);
  grid->SetChildAlignment(c.alignment);
  grid->SetFixedCount(c.fixedCount);
  grid->SetPadding(c.padding);
  grid->SetSpace({10, 10});
  grid->IsContentSizeFitH = c.fitH;
  grid->IsContentSizeFitV = c.fitV;
  grid->SortDisableChild = c.sortDisabled;
  // Needed because the setters and fields above only store their values.
  grid->Rebuild();

  const bool fromLeft = c.corner == Grid::StartCorner::TopLeft || c.corner == Grid::StartCorner::BottomLeft;
  const bool fromTop = c.corner == Grid::StartCorner::TopLeft || c.corner == Grid::StartCorner::TopRight;
  std::vector<Vector2> insets;
  for (int i = 0; i < c.children; ++i) {
    // With sortDisabled the inactive child does get a cell, so it goes through the same checks as
    // the others.
    if (i == c.inactive && !c.sortDisabled) {
      EXPECT_EQ(kids[i]->anchoredPosition(), (Vector2{7, 7})) << "an inactive child keeps its place";
      continue;
    }
    EXPECT_EQ(kids[i]->sizeDelta(), (Vector2{100, 100}));
    insets.push_back(InsetOf(kids[i], fromLeft, fromTop));
  }
  // Comparing whole vectors also checks the number of cells and their order.
  EXPECT_EQ(insets, c.insets);
  EXPECT_EQ(grid->wrapSize(), c.wrap);
  EXPECT_EQ(go->rectTransform()->sizeDelta(), c.size);
}

using SC = Grid::StartCorner;
using AR = Grid::Arrangement;
using AL = Grid::ChildAlignmentEnum;
// Five cells of 100 with gaps of 10, three to a line: the step is 110, and the fourth cell wraps
// to the second line. The extent is 3 * 100 + 2 * 10 = 320 by 2 * 100 + 10 = 210.
const std::vector<Vector2> kFive{{0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}};

// Centring moves the block by half the free space and the extent includes that shift: (400 - 320)
// / 2 = 40 gives 360, and (400 - 210) / 2 = 95 gives 305. With padding 5 and 7 the fitted width is
// 5 + 320 = 325, the extent 5 + 320 + 7 = 332. The automatic count ignores the gaps, so its four
// cells reach 4 * 100 + 3 * 10 = 430, past the width of 400.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GridLayout,
    ::testing::Values(
        GridCase{.name = "TopLeft", .insets = kFive, .wrap = {320, 210}},
        GridCase{.name = "BottomRight", .corner = SC::BottomRight, .insets = kFive, .wrap = {320, 210}},
        GridCase{
            .name = "FitBoth", .fitH = true, .fitV = true, .insets = kFive, .wrap = {320, 210}, .size = {320, 210}},
        // Only the start-side padding enters the fitted width; the extent adds the far side too.
        GridCase{.name = "FitWithPadding",
                 .padding = {5, 7, 0, 0},
                 .fitH = true,
                 .fitV = true,
                 .insets = {{5, 0}, {115, 0}, {225, 0}, {5, 110}, {115, 110}},
                 .wrap = {332, 210},
                 .size = {325, 210}},
        // Right alignment centres the block, as the centre alignment does.
        GridCase{.name = "TopRightCentres",
                 .alignment = AL::TopRight,
                 .insets = {{40, 0}, {150, 0}, {260, 0}, {40, 110}, {150, 110}},
                 .wrap = {360, 210}},
        GridCase{.name = "TopCenter",
                 .alignment = AL::TopCenter,
                 .insets = {{40, 0}, {150, 0}, {260, 0}, {40, 110}, {150, 110}},
                 .wrap = {360, 210}},
        GridCase{.name = "BottomRightAlignmentCentresBothWays",
                 .alignment = AL::BottomRight,
                 .insets = {{40, 95}, {150, 95}, {260, 95}, {40, 205}, {150, 205}},
                 .wrap = {360, 305}},
        GridCase{.name = "InactiveChildGetsNoCell", .children = 6, .inactive = 1, .insets = kFive, .wrap = {320, 210}},
        GridCase{.name = "SortDisableChildGivesItOne",
                 .sortDisabled = true,
                 .children = 6,
                 .inactive = 1,
                 .insets = {{0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}, {220, 110}},
                 .wrap = {320, 210}},
        GridCase{.name = "HorizontalIsOneRow",
                 .arrangement = AR::Horizontal,
                 .insets = {{0, 0}, {110, 0}, {220, 0}, {330, 0}, {440, 0}},
                 .wrap = {540, 100}},
        GridCase{.name = "VerticalFlowFillsColumns",
                 .arrangement = AR::VerticalFlow,
                 .fixedCount = 2,
                 .insets = {{0, 0}, {0, 110}, {110, 0}, {110, 110}, {220, 0}},
                 .wrap = {320, 210}},
        // Cells per line from the width (400 / 100 = 4); the fitted height follows its two rows.
        GridCase{.name = "AutoCellsPerLineFitHeight",
                 .fixedCount = 0,
                 .fitV = true,
                 .insets = {{0, 0}, {110, 0}, {220, 0}, {330, 0}, {0, 110}},
                 .wrap = {430, 210},
                 .size = {400, 210}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MGridLayoutGroupSetters, StoreOnlyChangesAndNeverRebuild) {
  // Declared before the player, so it is destroyed after it and still exists while the player
  // shuts down.
  testing_support::LogCapture log;
  engine::PlayerSettings settings;
  settings.manualClock = true;
  engine::Player player(settings);
  auto* go = GameObject::CreateWithRect("Grid");
  auto* kid = GameObject::CreateWithRect("Cell");
  kid->transform()->SetParent(go->transform(), false);
  auto* grid = go->AddComponent<Grid>();
  grid->SetCellSize({50, 60});
  grid->SetPadding({1, 2, 3, 4});
  EXPECT_EQ(grid->cellSize(), (Vector2{50, 60}));
  EXPECT_EQ(grid->padding().bottom, 4);
  // A rebuild with the stored cell size would have made the child 50 x 60.
  EXPECT_EQ(kid->rectTransform()->sizeDelta(), (Vector2{100, 100}));  // nothing laid out
}

}  // namespace

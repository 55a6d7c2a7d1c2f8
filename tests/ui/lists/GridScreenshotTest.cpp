// A screenshot by the player of a grid list of three cells a line, scrolled into its third line:
// each cell's label bound by name through its UIViewBase and shows its data index.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/view/UIViewBase.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "support/UIFixture.h"
#include "ui/lists/VirtualScrollRect.h"
#include "ui/lists/VirtualScrollRectItem.h"
#include "ui/lists/VirtualScrollRectView.h"

using namespace engine;

namespace {

// Renders a virtual grid list to an image and checks both its bookkeeping and two pixels. The list
// makes its cells from an inactive template; Init looks up the parts of a cell once, and the
// binder then writes the index and a colour into them. The content is moved by hand after the
// first update, and frames must run before the shown indices and the picture reflect it.
struct LabelCell : VirtualScrollRectItem {
  void Init(UIViewBase* view) override {
    View = view;
    label = view->GetCommon<Text>("Label");
    back = view->gameObject()->GetComponent<Image>();
  }
  Text* label = nullptr;
  Image* back = nullptr;
};

class GridScreenshotTest : public testing_support::UIFixture {
 protected:
  GridScreenshotTest() : UIFixture(360, 640) {}
};

}  // namespace

TEST_F(GridScreenshotTest, ThreeCellsALineScrolledToTheThirdLine) {
  auto* canvas = MakeCanvas();
  auto* back = MakeBox("Back", canvas, {}, {360, 640});
  back->AddComponent<Image>()->SetColor(Color(0.1f, 0.11f, 0.15f, 1));
  // Centred on a 360 x 640 screen, this leaves margins of 15 at the sides and 40 above and below;
  // the pixel positions at the end build on them.
  auto* go = MakeBox("Grid", canvas, {0, 0}, {330, 560});
  go->AddComponent<Image>()->SetColor(Color(0.18f, 0.2f, 0.27f, 1));
  go->AddComponent<RectMask2D>();
  auto* content = MakeRect("Content", go, {0, 1}, {0, 1}, {}, {330, 0}, {0, 1});
  auto* scroll = go->AddComponent<ScrollRect>();
  scroll->content = content->rectTransform();
  scroll->horizontal = false;
  auto* view = go->AddComponent<VirtualScrollRectView>();
  view->rowNum = 3;
  // Three cells and two gaps fill the width exactly: 3 * 100 + 2 * 15 = 330.
  view->CellSize = {100, 100};
  view->CellSpace = {15, 15};

  auto* cell = MakeRect("Cell", nullptr, {0, 1}, {0, 1}, {}, {100, 100}, {0, 1});
  cell->AddComponent<Image>();
  auto* labelGo = MakeRect("Label", cell, {0, 0}, {1, 1}, {}, {});
  auto* label = labelGo->AddComponent<Text>();
  label->SetFontSize(36);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor(Color(0.08f, 0.08f, 0.1f, 1));
  // The name must match the one LabelCell::Init asks for, since the label is found through this
  // list.
  cell->AddComponent<UIViewBase>()->ObjList.push_back({"Label", labelGo});
  cell->SetActive(false);

  VirtualScrollRect<LabelCell> grid(view, cell);
  grid.Init(VirtualScrollRect<LabelCell>::FreshScroll([](std::shared_ptr<LabelCell> c, int i) {
              c->label->SetText(std::to_string(i));
              // Red depends on the column and is lowest in the first, 0.55, or about 140 of 255;
              // the pixel check for a cell relies on that.
              const float shade = 0.55f + 0.15f * static_cast<float>(i % 3);
              c->back->SetColor(Color(shade, 0.85f - 0.1f * static_cast<float>((i / 3) % 4), 0.6f, 1));
            }),
            [] { return 40; });
  grid.UpdateData(false);
  content->rectTransform()->SetAnchoredPosition({0, 2 * 115 + 40});
  Frames(2);
  EXPECT_EQ(grid.GetCurShowItemIndexs().front(), 6);
  EXPECT_EQ(grid.GetCurShowItemIndexs().size(), 18u);
  const auto file = Shoot("grid-list.png");
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  // The first cell of line 2 sits 40 units above the view's top edge: its lower part shows.
  const Color32 inCell = Pixel(15 + 50, 40 + 560 - 40);
  const Color32 gap = Pixel(15 + 107, 40 + 560 - 150);
  // The sample lies below the centred label, so it meets the cell's colour, about 140; the grid's
  // background between cells has a red of about 46.
  EXPECT_GT(inCell.r, 130);
  EXPECT_LT(gap.r, 60);
}

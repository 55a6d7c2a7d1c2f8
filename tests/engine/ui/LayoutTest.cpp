// Automatic layout: rows and columns with padding, spacing and flexible space, content-size
// fitting, and the rebuild queue that runs before a frame is drawn.
#include <array>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LayoutUtility.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "support/UIFixture.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

class LayoutTest : public UIFixture {
 protected:
  LayoutTest() : UIFixture(400, 400) { canvas_ = MakeCanvas(); }
  // A child with a layout element of the given preferred size (negative: not set).
  GameObject* Child(GameObject* parent, const char* name, Vector2 preferred, Vector2 flexible = {-1, -1}) {
    auto* go = MakeBox(name, parent, {}, {10, 10});
    auto* e = go->AddComponent<LayoutElement>();
    e->SetPreferredWidth(preferred.x);
    e->SetPreferredHeight(preferred.y);
    e->SetFlexibleWidth(flexible.x);
    e->SetFlexibleHeight(flexible.y);
    return go;
  }
  // The child's rectangle in its parent's space, from the parent's top-left corner (y down).
  static Rect FromTopLeft(GameObject* child) {
    auto* rt = child->rectTransform();
    auto* parent = static_cast<RectTransform*>(rt->parent());
    Rect pr = parent->rect();
    Rect r = rt->rect();
    Vector3 p = rt->localPosition();
    return {p.x + r.x - pr.x, pr.yMax() - (p.y + r.yMax()), r.width, r.height};
  }
  GameObject* canvas_;
};

void ExpectRect(Rect a, Rect b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.width, b.width, 1e-3f) << what;
  EXPECT_NEAR(a.height, b.height, 1e-3f) << what;
}

}  // namespace

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
  auto* column = MakeBox("Column", canvas_, {}, {200, 300});
  auto* group = column->AddComponent<VerticalLayoutGroup>();
  group->padding = {10, 20, 5, 0};  // left, right, top, bottom
  group->spacing = 4;
  group->childForceExpandHeight = false;
  auto* a = Child(column, "A", {-1, 30});
  auto* b = Child(column, "B", {-1, 50});
  auto* c = Child(column, "C", {-1, 20});
  Frames(1);
  // Widths fill the padded width (forced expansion); heights are the preferred ones.
  ExpectRect(FromTopLeft(a), {10, 5, 170, 30}, "A");
  ExpectRect(FromTopLeft(b), {10, 39, 170, 50}, "B");
  ExpectRect(FromTopLeft(c), {10, 93, 170, 20}, "C");
  EXPECT_FLOAT_EQ(group->preferredHeight(), 5 + 30 + 4 + 50 + 4 + 20);

  // Sibling order is layout order; an ignored child keeps its own rectangle.
  c->transform()->SetAsFirstSibling();
  b->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  Frames(1);
  ExpectRect(FromTopLeft(c), {10, 5, 170, 20}, "C first");
  ExpectRect(FromTopLeft(a), {10, 29, 170, 30}, "A second");
  ExpectRect(FromTopLeft(b), {10, 39, 170, 50}, "B ignored");
}

TEST_F(LayoutTest, HorizontalGroupSharesFreeSpaceByFlexibleWeights) {
  auto* row = MakeBox("Row", canvas_, {}, {300, 40});
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->padding = {10, 10, 0, 0};
  group->spacing = 10;
  group->childForceExpandWidth = false;
  auto* a = Child(row, "A", {50, -1});
  auto* b = Child(row, "B", {50, -1}, {1, -1});
  auto* c = Child(row, "C", {50, -1}, {3, -1});
  Frames(1);
  // 280 inside the padding, 20 of it spacing, 150 preferred: 110 shared 1:3.
  ExpectRect(FromTopLeft(a), {10, 0, 50, 40}, "A");
  ExpectRect(FromTopLeft(b), {70, 0, 77.5f, 40}, "B");
  ExpectRect(FromTopLeft(c), {157.5f, 0, 132.5f, 40}, "C");

  // Without flexible children the row keeps preferred widths, aligned by the child alignment.
  b->GetComponent<LayoutElement>()->SetFlexibleWidth(-1);
  c->GetComponent<LayoutElement>()->SetFlexibleWidth(-1);
  group->childAlignment = TextAnchor::MiddleRight;
  group->SetDirty();
  Frames(1);
  ExpectRect(FromTopLeft(c), {240, 0, 50, 40}, "C right-aligned");
  ExpectRect(FromTopLeft(a), {120, 0, 50, 40}, "A right-aligned");
}

TEST_F(LayoutTest, ContentSizeFitterGrowsWithChildrenBeforeTheFrameIsDrawn) {
  auto* list = MakeRect("List", canvas_, {0.5f, 1}, {0.5f, 1}, {}, {100, 10}, {0.5f, 1});
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  group->spacing = 2;
  group->childForceExpandHeight = false;
  auto* fitter = list->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = FitMode::PreferredSize;
  Child(list, "A", {-1, 20});
  Frames(1);
  EXPECT_FLOAT_EQ(list->rectTransform()->rect().height, 20);
  auto* img = Child(list, "B", {-1, 30})->AddComponent<Image>();
  Frames(1);
  EXPECT_FLOAT_EQ(list->rectTransform()->rect().height, 52);
  // The new child's mesh was built at its laid-out size in the same frame.
  const auto& v = img->meshVertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_FLOAT_EQ(v[1].position.y - v[0].position.y, 30);
  EXPECT_FLOAT_EQ(v[2].position.x - v[1].position.x, 100);

  // A change of a child's preferred size is picked up on the next update.
  img->GetComponent<LayoutElement>()->SetPreferredHeight(40);
  Frames(1);
  EXPECT_FLOAT_EQ(list->rectTransform()->rect().height, 62);
  EXPECT_FLOAT_EQ(img->meshVertices()[1].position.y - img->meshVertices()[0].position.y, 40);
  // Forcing a rebuild applies at once, without a frame.
  img->GetComponent<LayoutElement>()->SetPreferredHeight(10);
  LayoutRebuilder::ForceRebuildLayoutImmediate(list->rectTransform());
  EXPECT_FLOAT_EQ(list->rectTransform()->rect().height, 32);
}

TEST_F(LayoutTest, TextFitterFollowsTheWrappedHeight) {
  auto* go = MakeBox("Label", canvas_, {}, {80, 10});
  auto* text = go->AddComponent<Text>();
  text->SetFontSize(20);
  auto* fitter = go->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = FitMode::PreferredSize;
  text->SetText("one");
  Frames(1);
  float oneLine = go->rectTransform()->rect().height;
  EXPECT_GT(oneLine, 15);
  text->SetText("one two three four five");
  Frames(1);
  EXPECT_GT(go->rectTransform()->rect().height, oneLine * 2.5f);
  EXPECT_FLOAT_EQ(go->rectTransform()->rect().height, text->GetPreferredHeight(80));
}

TEST_F(LayoutTest, HighestPriorityElementDecidesSizes) {
  auto* go = MakeBox("Image", canvas_, {}, {10, 10});
  auto tex = std::make_shared<Texture2D>(64, 32);
  go->AddComponent<Image>()->SetSprite(Sprite::Create(tex, {0, 0, 64, 32}, {0.5f, 0.5f}));
  auto* rt = go->rectTransform();
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rt, 0), 64);  // the image's (priority 0)
  auto* e = go->AddComponent<LayoutElement>();                  // priority 1, unset values
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rt, 0), 64);
  e->SetPreferredWidth(20);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rt, 0), 20);
  e->SetLayoutPriority(-1);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rt, 0), 64);
  // Preferred is never below minimum.
  e->SetLayoutPriority(1);
  e->SetMinWidth(30);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rt, 0), 30);
}

// A column narrower than a child's minimum width: the child keeps its minimum (and overflows)
// rather than taking the column's width.
TEST_F(LayoutTest, ChildWiderThanItsColumnKeepsItsMinimum) {
  auto* column = MakeBox("Column", canvas_, {}, {50, 300});
  auto* group = column->AddComponent<VerticalLayoutGroup>();
  group->childControlWidth = true;
  group->childForceExpandWidth = true;
  auto* wide = Child(column, "Wide", {120, 30});
  wide->GetComponent<LayoutElement>()->SetMinWidth(100);
  Frames(1);
  EXPECT_NEAR(wide->rectTransform()->rect().width, 100, 1e-3f);
}

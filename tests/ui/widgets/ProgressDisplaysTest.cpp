// The three progress displays: texts, scrollbar handle size, fill amount and bar width for each
// form of Fresh, missing parts skipped, and the size bar's editor preview.
#include <gtest/gtest.h>

#include <cstdint>

#include <nlohmann/json.hpp>

#include "WidgetFixture.h"
#include "engine/serialize/Prefab.h"
#include "engine/ui/widgets/Scrollbar.h"
#include "ui/widgets/NumScrollTool.h"
#include "ui/widgets/ProgressScrollFilled.h"
#include "ui/widgets/ProgressSizeBar.h"

using namespace engine;
using namespace widgets_test;

namespace {

using ProgressDisplaysTest = WidgetFixture;

// Fresh takes the value first, then the number text, then the name. The second call runs with two
// parts cleared, so one test covers both the full and the partial tool.
TEST_F(ProgressDisplaysTest, NumScrollToolSetsTextsAndHandleSize) {
  auto* tool = MakeBox("Tool", canvas_, {}, {100, 20})->AddComponent<NumScrollTool>();
  tool->m_NameText = MakeText("Name");
  tool->m_NumText = MakeText("Num");
  GameObject* bar = MakeBox("Bar", canvas_, {}, {100, 10});
  MakeBox("Handle", bar, {}, {10, 10})->AddComponent<Image>();
  tool->m_Scroll = bar->AddComponent<Scrollbar>();
  tool->Fresh(0.4f, "40%", "经验");
  EXPECT_EQ(tool->m_NameText->text(), "经验");
  EXPECT_EQ(tool->m_NumText->text(), "40%");
  EXPECT_FLOAT_EQ(tool->m_Scroll->size(), 0.4f);
  // With the name and the scrollbar cleared, Fresh has to pass over each null part and still reach
  // the number text, the one part left to check.
  tool->m_NameText = nullptr;
  tool->m_Scroll = nullptr;
  tool->Fresh(0.9f, "90%", "ignored");
  EXPECT_EQ(tool->m_NumText->text(), "90%");
}

TEST_F(ProgressDisplaysTest, ProgressScrollFilledFormsSetFillAndTexts) {
  auto* bar = MakeBox("Progress", canvas_, {}, {100, 20})->AddComponent<ProgressScrollFilled>();
  bar->m_NameText = MakeText("Name");
  bar->m_NumText = MakeText("Num");
  bar->m_Handle = MakeImage("Handle");
  bar->m_Handle->SetType(Image::Type::Filled);
  Image* handle = bar->m_Handle.get();
  Text* name = bar->m_NameText.get();
  Text* num = bar->m_NumText.get();

  // Both texts start empty and this call comes before any that writes them, so an empty name here
  // means the float form wrote nothing to it.
  bar->Fresh(0.25f);
  EXPECT_FLOAT_EQ(handle->fillAmount(), 0.25f);
  EXPECT_EQ(name->text(), "") << "the value alone leaves the texts";

  bar->Fresh(0.5f, "5/10", "生命");
  EXPECT_FLOAT_EQ(handle->fillAmount(), 0.5f);
  EXPECT_EQ(name->text(), "生命");
  EXPECT_EQ(num->text(), "5/10");

  // The name still holds 生命 from the call above, so reading back an empty string proves that the
  // form without a name clears the old one rather than keeping it.
  bar->Fresh(0.75f, "3/4");
  EXPECT_EQ(name->text(), "") << "an empty name";
  EXPECT_EQ(num->text(), "3/4");

  // The fill is cur / amount held at 0 or above: 1/4 gives 0.25, while -2/8 would be -0.25 and
  // reads back as 0. The text keeps the raw counts even then. The last row exceeds 32 bits, so
  // narrowing either count would spoil both its fill and its text.
  const struct {
    std::int64_t cur, amount;
    float fill;
    const char* text;
  } counts[] = {
      {1, 4, 0.25f, "1/4"},
      {3, 0, 0, "3/0"},  // no amount: nothing filled
      {-2, 8, 0, "-2/8"},
      {12000000000, 24000000000, 0.5f, "12000000000/24000000000"},
  };
  for (const auto& c : counts) {
    bar->Fresh(c.cur, c.amount, "金币");
    EXPECT_FLOAT_EQ(handle->fillAmount(), c.fill) << c.text;
    EXPECT_EQ(num->text(), c.text);
    EXPECT_EQ(name->text(), "金币");
  }
}

TEST_F(ProgressDisplaysTest, ProgressSizeBarWidthFollowsTheValueUpToTheFullWidth) {
  auto* bar = MakeBox("SizeBar", canvas_, {}, {200, 20})->AddComponent<ProgressSizeBar>();
  bar->m_Handle = MakeBox("Handle", bar->gameObject(), {}, {50, 12})->rectTransform();
  bar->m_NumText = MakeText("Num");
  bar->m_MaxWidth = 200;
  RectTransform* handle = bar->m_Handle.get();
  // Only the upper end is limited: 1.5 stops at the full 200, but -0.5 gives -0.5 * 200 = -100, a
  // negative width. This differs from the filled bar, where a negative count leaves the fill at 0.
  const struct { float value, width; } cases[] = {{1.5f, 200}, {-0.5f, -100}, {0.25f, 50}, {1, 200}, {0, 0}};
  for (const auto& c : cases) {
    bar->Fresh(c.value);
    EXPECT_FLOAT_EQ(handle->sizeDelta().x, c.width) << c.value;
    EXPECT_FLOAT_EQ(handle->sizeDelta().y, 12) << "the height stays";
  }
  // The 64-bit arguments pick the form that divides and builds its own text: 30 / 40 = 0.75, and
  // 0.75 * 200 = 150. No name text is assigned in this test, so the name passed here has nowhere
  // to go.
  bar->Fresh(std::int64_t{30}, std::int64_t{40}, "怒气");
  EXPECT_FLOAT_EQ(handle->sizeDelta().x, 150);
  EXPECT_EQ(bar->m_NumText->text(), "30/40");
  // An amount of 0 must give width 0 instead of a division by zero, with the counts still shown.
  bar->Fresh(std::int64_t{3}, std::int64_t{0}, "");
  EXPECT_FLOAT_EQ(handle->sizeDelta().x, 0);
  EXPECT_EQ(bar->m_NumText->text(), "3/0");
  bar->Fresh(0.1f, "1/10", "x");
  EXPECT_FLOAT_EQ(handle->sizeDelta().x, 20);
  EXPECT_EQ(bar->m_NumText->text(), "1/10");
  // No expectation follows the next call; the test passes if Fresh returns without touching the
  // null handle.
  bar->m_Handle = nullptr;
  bar->Fresh(0.5f);  // skipped
}

TEST_F(ProgressDisplaysTest, EditorValidationPreviewsTheEditorValueOfTheTemplate) {
  // The handle is given as a path to the child, and the maximum width of 80 differs from the bar's
  // own 200, so the result shows which of the two is used.
  GameObject* root = Instantiate(Prefab("bar", nlohmann::json::parse(R"({
    "name": "SizeBar", "transform": {"rect": {"sizeDelta": [200, 20]}},
    "components": [{"type": "ProgressSizeBar", "fields": {
      "m_Handle": {"path": "Handle"}, "m_MaxWidth": 80, "_curValue": 0.75}}],
    "children": [{"name": "Handle", "transform": {"rect": {"sizeDelta": [10, 12]}}}]})")));
  ASSERT_NE(root, nullptr) << log_.Dump();
  auto* bar = root->GetComponent<ProgressSizeBar>();
  // Called by hand in place of the editor. It applies _curValue to the handle: 0.75 * 80 = 60,
  // replacing the template's width of 10 and leaving the height of 12.
  bar->OnValidate();
  EXPECT_FLOAT_EQ(bar->m_Handle->sizeDelta().x, 60);
  EXPECT_FLOAT_EQ(bar->m_Handle->sizeDelta().y, 12);
}

}  // namespace

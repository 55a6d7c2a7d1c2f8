// Screenshots by the player of the rich-text widgets with the CJK font: a paragraph with two
// links, one of them wrapping, bars drawn and zones tinted; and one paragraph wrapped with the
// punctuation rule off and on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/UIFixture.h"
#include "ui/text/TextPunctuationWrap.h"
#include "ui/text/UnderlineClickableText.h"

using namespace engine;

namespace {

class TextScreenshotTest : public testing_support::UIFixture {
 protected:
  TextScreenshotTest() : UIFixture(360, 640) {}
  void TearDown() override { TextPunctuationWrap::Enable = false; }

  GameObject* Panel(GameObject* canvas, Vector2 position, Vector2 size) {
    auto* back = MakeBox("Panel", canvas, position, size);
    back->AddComponent<Image>()->SetColor(Color(0.12f, 0.14f, 0.2f, 1));
    return MakeRect("Label", back, {0, 0}, {1, 1}, {0, 0}, {-20, -20});
  }
  // The screen pixel at a point given from the lower-left corner of a rectangle's object.
  Color32 PixelIn(GameObject* label, const Rect& r) {
    const Vector3 corner = label->rectTransform()->TransformPoint(
        {label->rectTransform()->rect().xMin(), label->rectTransform()->rect().yMin(), 0});
    return Pixel(static_cast<int>(corner.x + r.x + r.width / 2), static_cast<int>(corner.y + r.y + r.height / 2));
  }
};

}  // namespace

TEST_F(TextScreenshotTest, ParagraphWithTwoLinks) {
  auto* canvas = MakeCanvas();
  GameObject* label = Panel(canvas, {0, 100}, {340, 260});
  auto* text = label->AddComponent<Text>();
  text->SetFontSize(24);
  text->SetColor(Color(0.92f, 0.92f, 0.92f, 1));
  auto* links = label->AddComponent<UnderlineClickableText>();
  links->clickZoneDebugColor = Color(1, 0.2f, 0.2f, 0.3f);  // tinted for the picture
  links->rawText =
      "欢迎来到游戏世界，<color=#ffcc33><u>用户协议</u></color>后即可开始冒险，如有疑问请您查看"
      "<u>常见问题与客服联系方式</u>，祝您游戏愉快。";
  Frames(2);
  ASSERT_EQ(links->links().size(), 2u);
  Transform* bars = label->transform()->Find("Underlines");
  int active = 0;
  for (Transform* bar : bars->children()) active += bar->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 3) << "the second link wraps over two lines";
  const auto file = Shoot("text-links.png");
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  // The first bar is drawn in the colour of its link.
  auto* rt = bars->GetChild(0)->gameObject()->rectTransform();
  const Color32 barPixel =
      PixelIn(label, {rt->anchoredPosition().x, rt->anchoredPosition().y, rt->sizeDelta().x, rt->sizeDelta().y});
  EXPECT_NEAR(barPixel.r, 255, 3);
  EXPECT_NEAR(barPixel.g, 204, 3);
  EXPECT_NEAR(barPixel.b, 51, 3);
}

TEST_F(TextScreenshotTest, ParagraphWrappedWithThePunctuationRuleOffAndOn) {
  auto* canvas = MakeCanvas();
  const std::string paragraph =
      "春天来了，小草从地下探出头来，嫩嫩的，绿绿的。园子里，田野里，瞧去，一大片一大片满是的。";
  GameObject* off = Panel(canvas, {0, 150}, {250, 200});
  GameObject* on = Panel(canvas, {0, -150}, {250, 200});
  auto* plain = off->AddComponent<TextPunctuationWrap>();
  auto* wrapped = on->AddComponent<TextPunctuationWrap>();
  for (Text* t : {static_cast<Text*>(plain), static_cast<Text*>(wrapped)}) {
    t->SetFontSize(22);
    t->SetColor(Color(0.92f, 0.92f, 0.92f, 1));
  }
  plain->SetText(paragraph);
  Frames(2);
  TextPunctuationWrap::Enable = true;
  wrapped->SetText(paragraph);
  Frames(60);
  EXPECT_EQ(plain->text(), paragraph);
  EXPECT_NE(wrapped->text(), paragraph) << "this paragraph needs the rule at this width";
  EXPECT_TRUE(std::filesystem::is_regular_file(Shoot("text-wrap-off-and-on.png")));
}

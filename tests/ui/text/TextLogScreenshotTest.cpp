// A screenshot by the player of a chat view: 200 Chinese messages of mixed length in the block
// log, glided to the bottom, its oldest blocks reused as the newest.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "support/UIFixture.h"
#include "ui/text/TextScroller.h"

using namespace engine;

namespace {

class TextLogScreenshotTest : public testing_support::UIFixture {
 protected:
  TextLogScreenshotTest() : UIFixture(360, 640) {}
};

// Since 7 leaves 1 when divided by 6, the line index equals i % 6, and name and line together
// repeat every 12 messages. Only the number in front makes a message unique: Message(0) and
// Message(60) differ in nothing but "1" and "61".
std::string Message(int i) {
  static const char* const kNames[] = {"云中客", "小桃红", "铁臂阿强", "夜行者"};
  static const char* const kLines[] = {
      "大家好！",
      "今晚八点公会战，记得准时上线。",
      "有没有人一起去打副本？差一个治疗，装备评分三千以上优先。",
      "收到",
      "刚才那波团战打得太漂亮了，尤其是最后的反打，我在旁边看得手心都出汗了，下次继续配合。",
      "求组队，新手，请多关照。",
  };
  return std::to_string(i + 1) + " [" + kNames[i % 4] + "] " + kLines[(i * 7) % 6];
}

TEST_F(TextLogScreenshotTest, ChatViewAfterTwoHundredMessages) {
  auto* canvas = MakeCanvas();
  auto* view = MakeBox("ChatView", canvas, {0, 0}, {340, 600});
  view->AddComponent<Image>()->SetColor(Color(0.1f, 0.12f, 0.18f, 1));
  view->AddComponent<RectMask2D>();
  // Anchored and pivoted at the top with no height of its own, the column grows downwards from the
  // upper edge of the view as the log sets its height.
  auto* content = MakeRect("Content", view, {0, 1}, {1, 1}, {}, {0, 0}, {0.5f, 1});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = Ptr<RectTransform>(content->rectTransform());
  scroll->horizontal = false;

  auto* block = MakeRect("Block", nullptr, {0.5f, 1}, {0.5f, 1}, {}, {}, {0.5f, 1});
  auto* blockText = block->AddComponent<Text>();
  blockText->SetFontSize(18);
  blockText->SetLineSpacing(1.1f);
  blockText->SetColor(Color(0.9f, 0.9f, 0.86f, 1));
  // The template has no parent and stays inactive, so it is never drawn itself; only the blocks
  // made from it appear in the chat.
  block->SetActive(false);

  auto* chat = view->AddComponent<TextScroller>();
  chat->TextPrefab = Ptr<GameObject>(block);
  chat->MyScrollView = Ptr<ScrollRect>(scroll);
  chat->RootTextItem = Ptr<RectTransform>(content->rectTransform());
  chat->ItemWidth = 320;
  chat->ItemHeight = 260;
  chat->MaxItemNum = 4;
  Frames(1);
  for (int i = 0; i < 200; ++i) {
    chat->AddNewTextLine(Message(i), false);
    // A frame after every tenth message mixes layout with the appends, so blocks are reused both
    // within a frame and across frames.
    if (i % 10 == 9) Frames(1);
  }
  chat->MoveBottom();
  Seconds(2);
  ASSERT_FALSE(chat->isGliding());
  EXPECT_EQ(content->transform()->childCount(), 4) << "every later block is a reused one";
  ASSERT_EQ(chat->blocks().size(), 4u);
  EXPECT_TRUE(chat->blocks().back()->text().ends_with(Message(199)));
  // The leading break is part of the search because "61 [" followed by the same name and line
  // contains Message(0) as a substring. A first message in the block would have no break before
  // it, which the next check covers.
  EXPECT_EQ(chat->blocks().front()->text().find("\r\n" + Message(0)), std::string::npos) << "the oldest are gone";
  EXPECT_FALSE(chat->blocks().front()->text().starts_with(Message(0)));
  // The content must be taller than the 600 high view, or being at the bottom would prove nothing.
  EXPECT_GT(chat->contentSize(), 600);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);

  const auto folder = BuildDir() / "screenshots";
  std::filesystem::create_directories(folder);
  const auto file = folder / "text-chat-log.png";
  // A picture left by an earlier run would satisfy the last check even if this run wrote none.
  std::filesystem::remove(file);
  ScreenCapture::CaptureScreenshot(file.string());
  Frames(1);
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

}  // namespace

// The press-and-hold detail popup, driven by real pointer events through a template whose event
// trigger names the handlers, and the floating tip with its animation pause.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "WidgetFixture.h"
#include "core/log/TDebug.h"
#include "engine/serialize/Prefab.h"
#include "engine/ui/events/SyntheticInput.h"
#include "ui/animation/UIAnimationBaseCtrl.h"
#include "ui/widgets/Part_TouchToDetail.h"
#include "ui/widgets/Part_UpTips.h"

using namespace engine;
using namespace widgets_test;

namespace {

// Checks two small widgets by what they show and what they log. A press travels from the synthetic
// pointer to the template's event trigger, which calls the popup's handlers by method name; other
// tests call the widgets directly. The log level is shared by the whole program, so the fixture
// saves it, lowers it to let the handlers' messages through, and puts it back at the end.
class DetailAndTipsTest : public WidgetFixture {
 protected:
  // The old level is copied in the initializer list, before the body overwrites it.
  DetailAndTipsTest() : level_(TDebug::LogLevel) { TDebug::LogLevel = TDebug::LogLevelType::TRACE; }
  ~DetailAndTipsTest() override { TDebug::LogLevel = level_; }

  TDebug::LogLevelType level_;
};

// A 60 x 40 press area with the popup below it; the trigger's press and release entries call the
// handlers by name, as the screens' templates bind them.
nlohmann::json DetailTemplate() {
  // The root's image gives the pointer something to hit. The popup starts inactive, so a press has
  // to show it, and references into it must resolve while it is off.
  return nlohmann::json::parse(R"({
    "name": "Detail", "transform": {"rect": {"sizeDelta": [60, 40]}},
    "components": [
      {"type": "Image"},
      {"type": "Part_TouchToDetail", "fields": {
        "m_DetailRoot": {"path": "Popup"},
        "m_AnchorText": {"path": "Anchor", "component": "Text"},
        "m_DetailText": {"path": "Popup/Body", "component": "Text"}}},
      {"type": "EventTrigger", "fields": {"m_Delegates": [
        {"eventID": 2, "callback": {"m_PersistentCalls": [
          {"target": {"path": "", "component": "Part_TouchToDetail"}, "methodName": "BtnEvt_PressDown"}]}},
        {"eventID": 3, "callback": {"m_PersistentCalls": [
          {"target": {"path": "", "component": "Part_TouchToDetail"}, "methodName": "BtnEvt_PressUp"}]}}]}}
    ],
    "children": [
      {"name": "Anchor", "transform": {"rect": {}}, "components": [{"type": "Text"}]},
      {"name": "Popup", "active": false, "transform": {"rect": {}}, "children": [
        {"name": "Body", "transform": {"rect": {}}, "components": [{"type": "Text"}]}]}
    ]})");
}

TEST_F(DetailAndTipsTest, PressShowsThePopupWithTheTextAndReleaseHidesIt) {
  GameObject* root = Instantiate(Prefab("detail", DetailTemplate()), canvas_->transform());
  ASSERT_NE(root, nullptr) << log_.Dump();
  auto* detail = root->GetComponent<Part_TouchToDetail>();
  // Checked before use, because an unresolved path would otherwise crash the test on the next line
  // without printing the log.
  ASSERT_NE(detail->m_DetailRoot.get(), nullptr) << log_.Dump();
  GameObject* popup = detail->m_DetailRoot->gameObject();
  detail->SetShowText("攻击力 +20");
  SyntheticInput input(*MakeEventSystem());
  // One frame runs between building the objects and the first press, so the pointer meets a
  // finished layout.
  Frames(1);

  // This point must lie within the 60 x 40 press area, or the trigger would call neither handler.
  input.Press({100, 50});
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(detail->m_AnchorText->text(), "攻击力 +20");
  EXPECT_EQ(detail->m_DetailText->text(), "攻击力 +20");
  // Exactly one message shows that the trigger called the handler once and not twice.
  EXPECT_EQ(log_.Count("按压开始"), 1) << log_.Dump();
  input.Release();
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(log_.Count("按压结束"), 1);
  EXPECT_EQ(detail->m_DetailText->text(), "攻击力 +20") << "hiding leaves the texts";
}

TEST_F(DetailAndTipsTest, ShowingWithoutTextsOrRootSkipsThem) {
  // Only the detail text is set; the popup root and the anchor text stay empty and must be passed
  // over.
  auto* detail = MakeBox("Detail", canvas_, {}, {10, 10})->AddComponent<Part_TouchToDetail>();
  detail->m_DetailText = MakeText("Body");
  detail->SetShowText("x");
  detail->ShowDetail(true);
  EXPECT_EQ(detail->m_DetailText->text(), "x");
  // The press handler gets by without event data, and both handlers still log although there is no
  // popup to switch.
  detail->BtnEvt_PressDown(nullptr);
  detail->BtnEvt_PressUp();
  EXPECT_EQ(log_.Count("按压开始"), 1);
  EXPECT_EQ(log_.Count("按压结束"), 1);
}

TEST_F(DetailAndTipsTest, ATipShowsItsTextInItsColour) {
  GameObject* go = MakeBox("Tip", canvas_, {}, {100, 30});
  auto* tip = go->AddComponent<Part_UpTips>();
  tip->m_Text_Tips = MakeText("Text", go);
  // The tip is switched off first, so Init has to activate it as well as fill it in.
  go->SetActive(false);
  tip->Init("金币不足", Color(1, 0.8f, 0, 1));
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(tip->m_Text_Tips->text(), "金币不足");
  EXPECT_EQ(tip->m_Text_Tips->color(), Color(1, 0.8f, 0, 1));
}

TEST_F(DetailAndTipsTest, PausingFindsTheAnimationOnTheTipsObject) {
  GameObject* go = MakeBox("Tip", canvas_, {}, {100, 30});
  auto* tip = go->AddComponent<Part_UpTips>();
  tip->SetAnimationPause(true);  // no animation yet: nothing happens
  // The failed search must not be final: the controller is added afterwards, and the next call has
  // to find it.
  EXPECT_FALSE(tip->MyUIAnimationBaseCtrl);
  auto* rise = go->AddComponent<UIAnimationBaseCtrl>();
  tip->SetAnimationPause(true);
  EXPECT_EQ(tip->MyUIAnimationBaseCtrl.get(), rise);
  EXPECT_TRUE(rise->IsPause);
  tip->SetAnimationPause(false);
  EXPECT_FALSE(rise->IsPause);
}

}  // namespace

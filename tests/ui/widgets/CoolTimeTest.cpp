// Cooldown overlays: the fill, text and visibility of each count, the black state that freezes
// them, and the selected state of the skill-button variant with its animations.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "WidgetFixture.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/serialize/Prefab.h"
#include "ui/animation/UIAnimationBaseCtrl.h"
#include "ui/widgets/CoolTimeBase.h"
#include "ui/widgets/SelectBtnCoolTime.h"

using namespace engine;
using namespace widgets_test;

namespace {

// Drives a skill button through Fresh, SetBlack and SwitchSelect and reads the result from its
// images, text, materials and animated targets. The constructor wires the button's parts by hand
// and runs one frame, and the last test gets the same wiring from a template. The button keeps its
// count, black state and selection between calls, so the order of calls within a test is part of
// what it checks. Rise supplies looping animations whose target height shows whether they run,
// stop or return to the start.
class CoolTimeTest : public WidgetFixture {
 protected:
  CoolTimeTest() {
    button_ = MakeBox("Skill", canvas_, {}, {40, 40})->AddComponent<SelectBtnCoolTime>();
    button_->m_CoolImage = MakeImage("Cool", button_->gameObject());
    button_->m_CoolImage->SetType(Image::Type::Filled);
    button_->m_CoolText = MakeText("CoolText", button_->gameObject());
    button_->m_IconImage = MakeImage("Icon", button_->gameObject());
    button_->m_ImageSelected = MakeImage("Selected", button_->gameObject());
    // The highlight is a separate copy of the default material, so comparing pointers can tell the
    // two apart.
    button_->m_HighlitMat = std::make_shared<Material>(*Material::defaultUIMaterial());
    Frames(1);
  }
  Image* cool() const { return button_->m_CoolImage.get(); }
  Text* text() const { return button_->m_CoolText.get(); }

  // An animation that moves `target` up from y 5 to y 25 in one second, again and again.
  UIAnimationBaseCtrl* Rise(GameObject* target) {
    // The controller sits on an object of its own, so a test can destroy the animation and leave
    // its target alive.
    auto* ctrl = GameObject::Create("Anim")->AddComponent<UIAnimationBaseCtrl>();
    ctrl->m_AnimationObj = target;
    auto track = std::make_shared<AnimationData>();
    track->m_Duration = 1;
    // Looping keeps the animation running until something stops it, so an animation that is no
    // longer playing was ended by the deselection and not by its one-second length.
    track->m_Loop = true;
    track->m_Start = {0, 5, 0};
    track->m_End = {0, 25, 0};
    ctrl->m_AnimationData.push_back(track);
    return ctrl;
  }

  SelectBtnCoolTime* button_ = nullptr;
};

TEST_F(CoolTimeTest, EachCountSetsFillTextAndVisibility) {
  // The flag `over` is Fresh's return value, true once the count is zero or less, and the overlay
  // is then hidden. Only the fill is limited to 0..1: 15 of 10 fills 1 but still reads "15", and
  // -2 fills 0 but reads "-2".
  const struct {
    int cur, max;
    float fill;
    const char* text;
    bool shown, over;
  } cases[] = {
      {3, 10, 0.3f, "3", true, false}, {10, 10, 1, "10", true, false},
      {0, 10, 0, "0", false, true},    {5, 0, 0, "0", false, true},  // no length: 0 of 1
      {-2, 10, 0, "-2", false, true},  {15, 10, 1, "15", true, false},
  };
  // The cases share one button, so the overlay must also come back after a count that hid it, as
  // 15 of 10 does after -2.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cur << " of " << c.max);
    EXPECT_EQ(button_->Fresh(c.cur, c.max), c.over);
    EXPECT_FLOAT_EQ(cool()->fillAmount(), c.fill);
    EXPECT_EQ(text()->text(), c.text);
    EXPECT_EQ(Shown(cool()), c.shown);
    EXPECT_EQ(Shown(text()), c.shown);
  }
}

TEST_F(CoolTimeTest, TheBlackStateFreezesAFullFillAndRedrawsTheValuesBeforeIt) {
  button_->Fresh(3, 10);
  button_->SetBlack(true);
  EXPECT_FLOAT_EQ(cool()->fillAmount(), 1);
  EXPECT_TRUE(Shown(cool()));
  EXPECT_FALSE(Shown(text()));
  // A running count and a finished one are both tried, because neither may change the overlay or
  // report the cooldown as over.
  EXPECT_FALSE(button_->Fresh(2, 4)) << "ignored while black";
  EXPECT_FALSE(button_->Fresh(0, 4)) << "not over while black";
  EXPECT_FLOAT_EQ(cool()->fillAmount(), 1);
  EXPECT_FALSE(Shown(text()));
  button_->SetBlack(false);
  // The fill returns to 3 of 10. Had the ignored 2 of 4 been remembered, it would be 0.5 with the
  // text "2".
  EXPECT_FLOAT_EQ(cool()->fillAmount(), 0.3f);
  EXPECT_EQ(text()->text(), "3");
  EXPECT_TRUE(Shown(cool()));
  EXPECT_TRUE(Shown(text()));
}

TEST_F(CoolTimeTest, ClearingABlackStateSetFirstShowsNoCooldown) {
  // No count was given before, so leaving the black state must hide the full fill it drew and not
  // leave it on screen.
  button_->SetBlack(true);
  button_->SetBlack(false);
  EXPECT_FLOAT_EQ(cool()->fillAmount(), 0);
  EXPECT_FALSE(Shown(cool()));
  EXPECT_FALSE(Shown(text()));
}

TEST_F(CoolTimeTest, MissingPartsAreSkipped) {
  auto* bare = MakeBox("Bare", canvas_, {}, {10, 10})->AddComponent<CoolTimeBase>();
  // With every part unset the return value still follows the count, because it does not depend on
  // anything being drawn.
  EXPECT_FALSE(bare->Fresh(1, 2));
  EXPECT_TRUE(bare->Fresh(0, 2));
  bare->SetBlack(true);
  bare->SetBlack(false);
  // Losing only the image must not stop the text from being updated.
  button_->m_CoolImage = nullptr;
  EXPECT_FALSE(button_->Fresh(4, 8));
  EXPECT_EQ(text()->text(), "4");
}

TEST_F(CoolTimeTest, SelectingPlaysEachAnimationWithTheHighlightAndDeselectingResetsThem) {
  GameObject* a = MakeBox("TargetA", canvas_, {}, {10, 10});
  GameObject* b = MakeBox("TargetB", canvas_, {}, {10, 10});
  UIAnimationBaseCtrl* riseA = Rise(a);
  UIAnimationBaseCtrl* riseB = Rise(b);
  button_->m_Ani = {riseA, riseB};
  button_->SwitchSelect(true);
  EXPECT_TRUE(button_->m_IsSeleted);
  EXPECT_TRUE(Shown(button_->m_ImageSelected.get()));
  // The icon must hold the very same material object, since this compares shared pointers and not
  // colours.
  EXPECT_EQ(button_->m_IconImage->material(), button_->m_HighlitMat);
  EXPECT_TRUE(riseA->IsAnimationDoing());
  EXPECT_TRUE(riseB->IsAnimationDoing());
  Frames(30);
  // The track climbs 20 units from 5, so 10 is a quarter of the way up, well clear of the starting
  // height.
  EXPECT_GT(a->transform()->localPosition().y, 10);
  EXPECT_GT(b->transform()->localPosition().y, 10);

  button_->SwitchSelect(false);
  EXPECT_FALSE(button_->m_IsSeleted);
  EXPECT_FALSE(Shown(button_->m_ImageSelected.get()));
  // Deselecting removes the icon's own material altogether, so the icon falls back to its default
  // one.
  EXPECT_FALSE(button_->m_IconImage->hasOwnMaterial());
  EXPECT_EQ(button_->m_IconImage->material(), button_->m_IconImage->defaultMaterial());
  EXPECT_FALSE(riseA->IsAnimationDoing());
  EXPECT_FALSE(riseB->IsAnimationDoing());
  EXPECT_FLOAT_EQ(a->transform()->localPosition().y, 5) << "back at the track's start";
  EXPECT_FLOAT_EQ(b->transform()->localPosition().y, 5);
  // More frames run because a reset that left the animation playing would pass the check above and
  // then drift away from 5.
  Frames(10);
  EXPECT_FLOAT_EQ(a->transform()->localPosition().y, 5) << "stopped";
}

TEST_F(CoolTimeTest, WithoutAnimationsOnlyTheSelectionFrameChanges) {
  // The list of animations is empty here, so the highlight set in the constructor must not replace
  // this material, nor may deselecting clear it.
  auto own = std::make_shared<Material>(*Material::defaultUIMaterial());
  button_->m_IconImage->SetMaterial(own);
  // Selecting again after a deselection checks that the first round trip left nothing behind.
  for (bool select : {true, false, true}) {
    button_->SwitchSelect(select);
    EXPECT_EQ(Shown(button_->m_ImageSelected.get()), select);
    EXPECT_EQ(button_->m_IconImage->material(), own) << "icon material untouched";
  }
}

TEST_F(CoolTimeTest, AnInactiveButtonStoresTheStateAndPlaysNothing) {
  GameObject* target = MakeBox("Target", canvas_, {}, {10, 10});
  UIAnimationBaseCtrl* rise = Rise(target);
  button_->m_Ani = {rise};
  // The button is switched off before it is selected. Its flag and selection frame still change,
  // but the animation does not start and the icon gets no highlight.
  button_->gameObject()->SetActive(false);
  button_->SwitchSelect(true);
  EXPECT_TRUE(button_->m_IsSeleted);
  EXPECT_TRUE(Shown(button_->m_ImageSelected.get()));
  EXPECT_FALSE(rise->IsAnimationDoing());
  EXPECT_FALSE(button_->m_IconImage->hasOwnMaterial());
}

TEST_F(CoolTimeTest, UnsetAndDestroyedAnimationEntriesAreSkipped) {
  GameObject* target = MakeBox("Target", canvas_, {}, {10, 10});
  UIAnimationBaseCtrl* gone = Rise(target);
  UIAnimationBaseCtrl* rise = Rise(target);
  // The playable entry comes last, so stopping at the unset or destroyed one would leave it idle.
  button_->m_Ani = {nullptr, gone, rise};
  // The controller is destroyed after it was put in the list, so the list holds a reference that
  // has gone dead and not one that was never set.
  Object::DestroyImmediate(gone->gameObject());
  button_->SwitchSelect(true);
  EXPECT_TRUE(rise->IsAnimationDoing());
  EXPECT_EQ(button_->m_IconImage->material(), button_->m_HighlitMat);
  button_->SwitchSelect(false);
  EXPECT_FALSE(rise->IsAnimationDoing());
}

TEST_F(CoolTimeTest, ATemplateSetsTheButtonsPartsAndHighlight) {
  // An empty path means the template's root, so the button finds the animation controller on its
  // own object. That entry also matters for the highlight, which is applied only when there are
  // animations.
  GameObject* root = Instantiate(Prefab("skill", nlohmann::json::parse(R"({
    "name": "Skill", "transform": {"rect": {"sizeDelta": [64, 64]}},
    "components": [
      {"type": "SelectBtnCoolTime", "fields": {
        "m_CoolImage": {"path": "Cool"}, "m_CoolText": {"path": "Count"}, "m_IconImage": {"path": "Icon"},
        "m_ImageSelected": {"path": "Frame"}, "m_Ani": [{"path": "", "component": "UIAnimationBaseCtrl"}],
        "m_HighlitMat": {"fields": {"name": "Glow", "shader": "UI/Default", "colors": {"_Color": [1, 0.9, 0.5, 1]}}}}},
      {"type": "UIAnimationBaseCtrl", "fields": {"m_AnimationObj": {"path": "Icon"}}}
    ],
    "children": [
      {"name": "Frame", "transform": {"rect": {}}, "components": [{"type": "Image"}]},
      {"name": "Icon", "transform": {"rect": {}}, "components": [{"type": "Image"}]},
      {"name": "Cool", "transform": {"rect": {}}, "components": [{"type": "Image"}]},
      {"name": "Count", "transform": {"rect": {}}, "components": [{"type": "Text"}]}
    ]})")),
                                 canvas_->transform());
  // The log is printed on failure, as it can say why the template was not built.
  ASSERT_NE(root, nullptr) << log_.Dump();
  auto* skill = root->GetComponent<SelectBtnCoolTime>();
  ASSERT_TRUE(skill->m_HighlitMat);
  EXPECT_EQ(skill->m_HighlitMat->name(), "Glow");
  EXPECT_FALSE(skill->Fresh(2, 8));
  EXPECT_EQ(skill->m_CoolText->text(), "2");
  skill->SwitchSelect(true);
  EXPECT_TRUE(Shown(skill->m_ImageSelected.get()));
  EXPECT_EQ(skill->m_IconImage->material(), skill->m_HighlitMat);
  // The colour comes from the template's "_Color" entry, so the material was filled from its
  // fields and not just created.
  EXPECT_EQ(skill->m_IconImage->material()->color(), Color(1, 0.9f, 0.5f, 1));
}

}  // namespace

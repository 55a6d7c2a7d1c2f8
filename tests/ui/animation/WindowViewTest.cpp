// The window descriptor's defaults and enumeration values, and animation tracks, curves and
// window lists set in a prefab file.
#include <algorithm>

#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "engine/render/Material.h"
#include "engine/serialize/Prefab.h"
#include "ui/animation/WindowView.h"

using namespace engine;
using testing_support::AnimationFixture;

namespace {

// Fixes the numbers behind the window and animation enumerations at compile time, then checks
// default values and objects built from prefab JSON. The prefab text stores enumerations as plain
// integers, so renumbering one would change the meaning of existing files without an error when
// they are read. The prefab tests instantiate an object whose animation plays as soon as it is
// enabled, step the clock and compare the animated value with the one worked out from the track.
static_assert(static_cast<int>(DepthType::LobbyBase) == -1 && static_cast<int>(DepthType::FloorWindow) == 0 &&
              static_cast<int>(DepthType::NormalWindow) == 1 && static_cast<int>(DepthType::TopWindow) == 2 &&
              static_cast<int>(DepthType::TopBattleWindow) == 3 && static_cast<int>(DepthType::OverlayWindow) == 4);
static_assert(static_cast<int>(CloseUIEvent::None) == 0 && static_cast<int>(CloseUIEvent::CloseAll) == 1 &&
              static_cast<int>(CloseUIEvent::CloseCurrent) == 2);
static_assert(static_cast<int>(CloseActionType::None) == 0 && static_cast<int>(CloseActionType::OpenHide) == 1 &&
              static_cast<int>(CloseActionType::NotCloseChild) == 2);
static_assert(static_cast<int>(CloseWinType::Disable) == 0 && static_cast<int>(CloseWinType::Destroy) == 1);
static_assert(static_cast<int>(WinDisplayType::UnfullSreen) == 0 && static_cast<int>(WinDisplayType::FullScreen) == 1);
// Three of the values are fixed here. The prefab tests below also write 6 for a shader track and 7
// for a track that moves the anchored position.
static_assert(static_cast<int>(AnimationType::LocalPosition) == 0 &&
              static_cast<int>(AnimationType::ShaderAniParam) == 6 && static_cast<int>(AnimationType::Alpha) == 8);

class WindowViewTest : public AnimationFixture {};

TEST_F(WindowViewTest, DefaultsOfTheDescriptorAndOfATrack) {
  auto* view = GameObject::Create("Win")->AddComponent<WindowView>();
  EXPECT_EQ(view->Depth, DepthType::NormalWindow);
  EXPECT_EQ(view->Explain, "");
  EXPECT_TRUE(view->OpenAniList.empty());
  EXPECT_TRUE(view->CloseAniList.empty());
  EXPECT_EQ(view->CloseEvent, CloseWinType::Disable);
  EXPECT_EQ(view->DisplayType, WinDisplayType::UnfullSreen);

  AnimationData d;
  EXPECT_EQ(d.m_AniType, AnimationType::LocalPosition);
  EXPECT_EQ(d.m_StartColor, Color::white());
  EXPECT_EQ(d.m_EndColor, Color::white());
  EXPECT_TRUE(d.m_ShaderParam.empty());
  // The times -1 and 2 lie outside the curve's keys and must give 0 and 1, while 0.25 and 0.5 give
  // themselves back.
  for (float t : {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 2.0f})
    EXPECT_NEAR(d.m_AniCurve.Evaluate(t), std::clamp(t, 0.0f, 1.0f), 1e-6) << "the line (0,0)-(1,1), clamped";
  AnimationSaveData s;
  // Each field starts at a value that HasValue takes as not set, which tells a field that was
  // never remembered from one holding a real start value.
  EXPECT_FALSE(ClassBaseUtils::HasValue(s.m_LocalPos));
  EXPECT_FALSE(ClassBaseUtils::HasValue(s.m_WidthAndHeight));
  EXPECT_FALSE(ClassBaseUtils::HasValue(s.m_Color));
  EXPECT_FALSE(ClassBaseUtils::HasValue(s.m_ShaderParam));
}

TEST_F(WindowViewTest, TracksCurvesAndWindowListsComeFromAPrefabFile) {
  // References to other objects are written as a path, with a component type where one is wanted.
  // The curve's keys are listed out of order, with time 1 first, so that reading them has to sort
  // them.
  const Prefab prefab("Win", nlohmann::json::parse(R"({
    "name": "Win",
    "components": [{"type": "WindowView", "fields": {
      "Depth": 4, "Explain": "shop", "CloseEvent": 1, "DisplayType": 1,
      "OpenAniList": [{"path": "Panel", "component": "UIAnimationBaseCtrl"}],
      "ObjList": [{"Name": "panel", "Obj": {"path": "Panel"}}]}}],
    "children": [{"name": "Panel", "transform": {"rect": {"sizeDelta": [40, 20]}},
      "components": [{"type": "UIAnimationBaseCtrl", "fields": {
        "m_AnimationObj": {"path": "Panel"}, "m_PlayOnEnable": true,
        "m_AnimationData": [{"fields": {
          "m_AniType": 7, "m_Duration": 1, "m_Start": [0, 0, 0], "m_End": [100, 50, 0],
          "m_AniCurve": {"keys": [{"time": 1, "value": 1}, {"time": 0, "value": 0, "outTangent": 0},
                                  {"time": 0.5, "value": 0.8, "inTangent": 0, "outTangent": 0}]}}}]}}]}]
  })"));
  GameObject* win = Instantiate(prefab);
  ASSERT_NE(win, nullptr);
  auto* view = win->GetComponent<WindowView>();
  EXPECT_EQ(view->Depth, DepthType::OverlayWindow);
  EXPECT_EQ(view->Explain, "shop");
  EXPECT_EQ(view->CloseEvent, CloseWinType::Destroy);
  EXPECT_EQ(view->DisplayType, WinDisplayType::FullScreen);
  ASSERT_EQ(view->OpenAniList.size(), 1u);
  UIAnimationBaseCtrl* open = view->OpenAniList[0].get();
  ASSERT_NE(open, nullptr);
  // The entry named "panel" in ObjList and the one in OpenAniList lead to the same child object,
  // so both ways of resolving a reference must agree.
  EXPECT_EQ(view->GetCommon<GameObject>("panel"), open->gameObject());

  const AnimationCurve& curve = open->m_AnimationData.at(0)->m_AniCurve;
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve[0].time, 0) << "keys are sorted as they are read";
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.8f);
  EXPECT_TRUE(open->IsAnimationDoing()) << "played when enabled";
  // Half of the 1 s track has passed, and the curve gives 0.8 there, so x = 100 * 0.8 = 80. A
  // straight line would give 50, which shows that the curve from the file is in use.
  Frames(30);
  EXPECT_NEAR(open->gameObject()->rectTransform()->anchoredPosition().x, 80, 1e-3);
}

TEST_F(WindowViewTest, AShaderTrackAnimatesAMaterialSetInThePrefab) {
  const Prefab prefab("Glow", nlohmann::json::parse(R"({
    "name": "Glow", "transform": {"rect": {"sizeDelta": [40, 20]}},
    "components": [{"type": "Image", "fields": {"m_Material": {"fields": {
        "shader": "UI/Default", "floats": {"_Glow": 0.5}}}}},
      {"type": "UIAnimationBaseCtrl", "fields": {"m_AnimationObj": {"path": ""}, "m_PlayOnEnable": true,
        "m_AnimationData": [{"fields": {"m_AniType": 6, "m_ShaderParam": "_Glow", "m_Duration": 1,
                                        "m_Start": [1, 0, 0], "m_End": [3, 0, 0]}}]}}]
  })"));
  GameObject* glow = Instantiate(prefab);
  ASSERT_NE(glow, nullptr);
  // The prefab gives the image a material of its own, which a shader track needs in order to run.
  // Playing began during Instantiate, so _Glow has already gone from 0.5 to the start value 1.
  const auto material = glow->GetComponent<Image>()->material();
  auto* ctrl = glow->GetComponent<UIAnimationBaseCtrl>();
  EXPECT_EQ(material->GetFloat("_Glow"), 1) << "set to the start value at once";
  // Half way from 1 to 3 is 2. The next 40 frames bring the total to 70, past the 60 that the
  // track lasts, so it rests on its end value.
  Frames(30);
  EXPECT_NEAR(material->GetFloat("_Glow"), 2, 1e-3);
  Frames(40);
  EXPECT_EQ(material->GetFloat("_Glow"), 3);
  EXPECT_FALSE(ctrl->IsAnimationDoing());
  // The 0.5 from the file was remembered before the track wrote its start value, even though the
  // play started while the object was being created.
  ctrl->ResetBySaveData();
  EXPECT_EQ(material->GetFloat("_Glow"), 0.5f) << "the value the editor set";
}

}  // namespace

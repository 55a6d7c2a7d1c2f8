// Animation tracks on the manual clock: when tracks end and the end actions run, offsets, pause,
// loops, colours and alpha, missing targets, resets and time scales.
#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using testing_support::AnimationFixture;

namespace {

// Plays animation tracks on a clock stepped by hand at 60 frames a second, and checks what they
// write to the target and when the end callback runs. A test fills the component's track list,
// plays it with DoSelfAnimation, steps with Frames or FramesUntilOver, and reads values part way
// and at the end. Track values are linear in time here, so a frame count converts directly to an
// expected value. A run uses up its end callback, so a test that counts the end of a later run
// must assign the callback again first.
class UIAnimationBaseCtrlTest : public AnimationFixture {};

// With no tracks to wait for, the callback and the deactivation happen before DoSelfAnimation
// returns. The destruction comes later, so it is checked after two more frames.
TEST_F(UIAnimationBaseCtrlTest, AnEmptyListRunsTheEndActionsInsideTheCall) {
  ctrl_->m_PlayEndInactive = true;
  ctrl_->m_InactiveDestory = true;
  ctrl_->DoSelfAnimation();
  EXPECT_EQ(overCalls_, 1);
  EXPECT_FALSE(ctrl_->IsAnimationDoing());
  EXPECT_FALSE(target_->activeSelf());
  EXPECT_FALSE(ctrl_->m_OverCallBack) << "the callback is one-shot";
  // The Ptr turns null when its object is destroyed, while the raw target_ would dangle. It has to
  // be taken before the frames in which the destruction happens.
  Ptr<GameObject> target(target_);
  Frames(2);
  EXPECT_EQ(target.get(), nullptr) << "the inactive target is destroyed";
  EXPECT_EQ(overCalls_, 1);
}

TEST_F(UIAnimationBaseCtrlTest, TracksOfOneAndTwoSecondsEndOnceInTheLongerTracksLastFrame) {
  ctrl_->m_PlayEndInactive = true;
  ctrl_->m_InactiveDestory = true;
  ctrl_->m_AnimationData = {Track(AnimationType::LocalPosition, 1, {0, 0, 0}, {60, 0, 0}),
                            Track(AnimationType::LocalScale, 2, {1, 1, 1}, {3, 3, 3})};
  ctrl_->DoSelfAnimation();
  EXPECT_TRUE(ctrl_->IsAnimationDoing());
  // Half a second is half of the first track and a quarter of the second: x = 60 * 0.5 = 30 and
  // scale = 1 + 2 * 0.25 = 1.5.
  Frames(30);
  EXPECT_NEAR(LocalPos().x, 30, 1e-3);
  EXPECT_NEAR(target_->transform()->localScale().x, 1.5f, 1e-3);
  // Frame 70 lies after the end of the 1 s track and before that of the 2 s track, so the end
  // actions must still be waiting for the longer one.
  Frames(40);
  EXPECT_FLOAT_EQ(LocalPos().x, 60) << "the 1 s track ended on its end value";
  EXPECT_EQ(overCalls_, 0);
  EXPECT_TRUE(ctrl_->IsAnimationDoing());
  Ptr<GameObject> target(target_);
  const int more = FramesUntilOver();
  // Two seconds are 120 frames, 70 of them already stepped. The tolerance of one is for summed
  // frame times that reach the duration a frame early or late.
  EXPECT_NEAR(70 + more, 120, 1);
  EXPECT_EQ(target.get(), nullptr) << "deactivated, then destroyed at the end of that frame";
  EXPECT_FALSE(ctrl_->IsAnimationDoing());
  Frames(30);
  EXPECT_EQ(overCalls_, 1);
}

TEST_F(UIAnimationBaseCtrlTest, ShortCyclesTakeATenthOfASecondFromANegativeStart) {
  // Zero, negative and very short durations are all stretched to 0.1 s, which is 6 frames. The
  // start value is written inside the play call, before a frame has passed.
  for (float duration : {0.0f, -1.0f, 0.05f}) {
    SCOPED_TRACE(duration);
    ctrl_->m_AnimationData = {Track(AnimationType::LocalPosition, duration, {0, 0, 0}, {10, 0, 0})};
    ctrl_->m_OverCallBack = [this] { ++overCalls_; };
    ctrl_->DoSelfAnimation();
    EXPECT_EQ(LocalPos().x, 0);
    EXPECT_NEAR(FramesUntilOver(), 6, 1);
    EXPECT_EQ(LocalPos().x, 10);
  }
}

TEST_F(UIAnimationBaseCtrlTest, AStartOffsetIsCappedAndOnlyTheFirstCycleTakesIt) {
  auto d = Track(AnimationType::LocalPosition, 1, {0, 0, 0}, {100, 0, 0});
  d->m_Loop = true;
  ctrl_->m_AnimationData = {d};
  // The offset of 5 s becomes 1 - 0.1 = 0.9 s, so x starts at 90, and the first frame adds 100 /
  // 60 to give about 91.67.
  ctrl_->DoSelfAnimation(5);
  Frames(1);
  EXPECT_NEAR(LocalPos().x, 90 + 100.0f / 60, 1e-3) << "5 s is capped at the duration less 0.1 s";
  int frames = 1;
  // Steps until x drops from near 100 to the start of the next cycle. The limit of 20 frames ends
  // the loop if the track never wraps.
  while (LocalPos().x > 50 && frames < 20) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 7, 1) << "the first cycle took 0.1 s";
  EXPECT_EQ(LocalPos().x, 0) << "the next cycle set its start value at once";
  Frames(1);
  EXPECT_NEAR(LocalPos().x, 100.0f / 60, 1e-3) << "the second cycle starts at 0";
}

TEST_F(UIAnimationBaseCtrlTest, PauseFreezesEveryTrackAndOnlyTheListPlayClearsIt) {
  ctrl_->m_AnimationData = {Track(AnimationType::LocalPosition, 1, {0, 0, 0}, {60, 0, 0}),
                            Track(AnimationType::WidthAndHeight, 1, {0, 0, 0}, {60, 120, 0})};
  ctrl_->DoSelfAnimation();
  // After 20 of 60 frames x is 60 / 3 = 20 and the height is 120 / 3 = 40. The 100 paused frames
  // must add nothing, so ten more after the pause give x = 30.
  Frames(20);
  ctrl_->SetPause(true);
  Frames(100);
  EXPECT_NEAR(LocalPos().x, 20, 1e-3);
  EXPECT_NEAR(target_->rectTransform()->sizeDelta().y, 40, 1e-3);
  EXPECT_EQ(overCalls_, 0);
  ctrl_->SetPause(false);
  Frames(10);
  EXPECT_NEAR(LocalPos().x, 30, 1e-3);

  ctrl_->SetPause(true);
  // Playing a single track while paused still writes its start value, which takes x from 30 back
  // to 0, but the track does not advance until the pause is lifted.
  ctrl_->DoAnimation(Track(AnimationType::LocalPosition, 1, {0, 0, 0}, {60, 0, 0}));
  Frames(10);
  EXPECT_EQ(LocalPos().x, 0) << "DoAnimation keeps the pause";
  EXPECT_TRUE(ctrl_->IsPause);
  ctrl_->DoSelfAnimation();
  EXPECT_FALSE(ctrl_->IsPause);
  Frames(10);
  EXPECT_NEAR(LocalPos().x, 10, 1e-3);
}

TEST_F(UIAnimationBaseCtrlTest, OffsetLoopsClimbOrRepeatInPlace) {
  for (bool endToStart : {false, true}) {
    SCOPED_TRACE(endToStart ? "end set to start" : "climbing");
    // Offset tracks add their values to the position the target has when played, which is why x
    // stays 5. The position is set again for each round, or the second would start from the height
    // reached by the first.
    target_->transform()->SetLocalPosition({5, 0, 0});
    auto d = Track(AnimationType::LocalPosition, 0.5f, {0, 0, 0}, {0, 10, 0});
    d->m_Loop = true;
    d->m_IsOffsetValue = true;
    d->m_IsEndSetToStart = endToStart;
    ctrl_->m_AnimationData = {d};
    ctrl_->DoSelfAnimation();
    // A cycle is 30 frames, so frame 135 is about 4.5 cycles in. Climbing gives four finished
    // cycles of 10 plus part of a fifth, hence 40 to 50; repeating in place gives only the part, 0
    // to 10.
    Frames(135);  // inside the fifth cycle, whether summed frame times end a cycle at frame 30 or 31
    ctrl_->StopAnimation();
    const float y = LocalPos().y;
    if (endToStart) {
      EXPECT_GE(y, 0);
      EXPECT_LT(y, 10);
    } else {
      EXPECT_GE(y, 40);
      EXPECT_LT(y, 50);
    }
    EXPECT_EQ(LocalPos().x, 5);
    EXPECT_EQ(overCalls_, 0) << "a looping track never ends by itself";
  }
}

TEST_F(UIAnimationBaseCtrlTest, AlphaKeepsTheImageColourAndFadesACanvasGroupWithoutAGraphic) {
  image_->SetColor({0.2f, 0.4f, 0.6f, 1});
  auto d = Track(AnimationType::Alpha, 1);
  // Only the alphas of these two colours count. Playing overwrites their red, green and blue with
  // those of the image, so the track's data itself is changed by the play.
  d->m_StartColor = {1, 1, 1, 1};
  d->m_EndColor = {1, 0, 1, 0};
  ctrl_->m_AnimationData = {d};
  ctrl_->DoSelfAnimation();
  Frames(30);
  EXPECT_NEAR(image_->color().a, 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(image_->color().g, 0.4f);
  EXPECT_EQ(d->m_StartColor, Color(0.2f, 0.4f, 0.6f, 1)) << "the track data holds the image's colour";
  EXPECT_EQ(d->m_EndColor, Color(0.2f, 0.4f, 0.6f, 0));
  EXPECT_NEAR(FramesUntilOver(), 30, 1);
  EXPECT_EQ(image_->color(), Color(0.2f, 0.4f, 0.6f, 0));
  image_->SetColor({0.9f, 0.9f, 0.9f, 0});
  ctrl_->ResetBySaveData();
  EXPECT_EQ(image_->color(), Color(0.9f, 0.9f, 0.9f, 1)) << "only the remembered alpha comes back";

  auto* panel = MakeBox("Panel", canvas_, {0, 0}, {10, 10});
  auto* group = panel->AddComponent<CanvasGroup>();
  ctrl_->m_AnimationObj = panel;
  // Values already remembered are kept by later plays, so the record made for the image is dropped
  // before the component is pointed at another target.
  ctrl_->m_SaveStartData.reset();
  ctrl_->m_OverCallBack = [this] { ++overCalls_; };
  d->m_StartColor = {0, 0, 0, 0.25f};
  d->m_EndColor = {0, 0, 0, 0.75f};
  ctrl_->DoSelfAnimation();
  EXPECT_FLOAT_EQ(group->alpha, 0.25f);
  Frames(30);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-3);
  FramesUntilOver();
  EXPECT_FLOAT_EQ(group->alpha, 0.75f);
  EXPECT_EQ(ctrl_->m_SaveStartData->m_Color, Color::white());
  ctrl_->ResetBySaveData();
  EXPECT_FLOAT_EQ(group->alpha, 0.75f) << "a canvas group's alpha was never remembered";
}

// A track whose target lacks what it animates must finish instead of holding up the list, even
// though it loops. The null entry beside it must not block the end either, and the two together
// still give one callback.
TEST_F(UIAnimationBaseCtrlTest, MissingTargetsEndTracksAtOnceAndTheEndActionsStillRunOnce) {
  struct Case {
    const char* name;
    AnimationType type;
    bool dropTarget;
  };
  for (const Case& c : {Case{"looping colour without a graphic", AnimationType::Color, false},
                        Case{"size without a rectangle", AnimationType::WidthAndHeight, false},
                        Case{"alpha with neither graphic nor group", AnimationType::Alpha, false},
                        Case{"null target", AnimationType::LocalPosition, true}}) {
    SCOPED_TRACE(c.name);
    overCalls_ = 0;
    auto d = Track(c.type, 1);
    d->m_Loop = true;
    d->m_Delay = 0.5f;
    ctrl_->m_AnimationObj = c.dropTarget ? nullptr : GameObject::Create("Bare");
    ctrl_->m_AnimationData = {d, nullptr};
    ctrl_->m_OverCallBack = [this] { ++overCalls_; };
    ctrl_->DoSelfAnimation();
    // The bare objects get time for the 0.5 s delay to pass. The null target gets just the two
    // frames below, so its track has to end without waiting for the delay.
    if (!c.dropTarget) Seconds(0.5);
    Frames(2);
    EXPECT_EQ(overCalls_, 1);
    EXPECT_FALSE(ctrl_->IsAnimationDoing());
  }
}

TEST_F(UIAnimationBaseCtrlTest, AShaderTrackWritesOnlyAMaterialOfTheGraphicsOwn) {
  auto d = Track(AnimationType::ShaderAniParam, 1, {2, 0, 0}, {4, 0, 0});
  d->m_ShaderParam = "_Strength";
  ctrl_->m_AnimationData = {d};
  // Without a material of its own the image hands out a shared one. A track writing there would
  // change other graphics too, so the value is kept for comparison.
  const float sharedBefore = image_->material()->GetFloat("_Strength");
  ctrl_->DoSelfAnimation();
  EXPECT_EQ(overCalls_, 1) << "no material of its own: the track ends at once";
  EXPECT_EQ(image_->material()->GetFloat("_Strength"), sharedBefore);

  auto own = std::make_shared<Material>(*Material::defaultUIMaterial());
  // 7 lies outside the track's range of 2 to 4, so a restored value cannot be mistaken for one the
  // track wrote. It is remembered before the start value 2 replaces it.
  own->SetFloat("_Strength", 7);
  image_->SetMaterial(own);
  ctrl_->m_OverCallBack = [this] { ++overCalls_; };
  ctrl_->DoSelfAnimation();
  EXPECT_EQ(own->GetFloat("_Strength"), 2);
  Frames(30);
  EXPECT_NEAR(own->GetFloat("_Strength"), 3, 1e-3);
  FramesUntilOver();
  EXPECT_EQ(own->GetFloat("_Strength"), 4);
  EXPECT_EQ(ctrl_->m_SaveStartData->m_ShaderParam, 7);
  ctrl_->ResetBySaveData();
  EXPECT_EQ(own->GetFloat("_Strength"), 7);
  EXPECT_EQ(Material::defaultUIMaterial()->GetFloat("_Strength"), sharedBefore);
}

TEST_F(UIAnimationBaseCtrlTest, ResetsPutBackTheStartValuesOrThoseFromBeforeTheFirstPlay) {
  auto* t = target_->transform();
  t->SetLocalPosition({1, 2, 0});
  t->SetLocalEulerAngles({0, 0, 30});
  image_->SetColor({0.5f, 0.5f, 0.5f, 0.8f});
  auto move = Track(AnimationType::LocalPosition, 0.5f, {10, 0, 0}, {20, 0, 0});
  auto turn = Track(AnimationType::LocalRotation, 0.5f, {0, 0, 90}, {0, 0, 180});
  auto tint = Track(AnimationType::Color, 0.5f);
  tint->m_StartColor = Color::red();
  tint->m_EndColor = Color::blue();
  auto fade = Track(AnimationType::Alpha, 0.5f);
  fade->m_StartColor.a = 0.1f;
  fade->m_EndColor.a = 0.3f;
  auto slide = Track(AnimationType::AnchoredPosition, 0.5f, {-5, -5, 0}, {-9, -9, 0});
  ctrl_->m_AnimationData = {move, turn, slide};

  // Nothing has been played yet, so there is no record to restore from and the call must leave the
  // target as it is.
  ctrl_->ResetBySaveData();
  EXPECT_EQ(LocalPos(), Vector3(1, 2, 0)) << "nothing remembered before the first play";

  ctrl_->DoSelfAnimation();
  FramesUntilOver();
  // The second list brings in colour and alpha, which are first remembered at this play. The
  // position was remembered at the first play and must not be replaced, although the target has
  // moved since.
  ctrl_->m_AnimationData = {move, turn, tint, fade};
  ctrl_->DoSelfAnimation();
  FramesUntilOver();
  ctrl_->DoSelfAnimation();
  FramesUntilOver();
  EXPECT_EQ(LocalPos(), Vector3(20, 0, 0));

  // This reset takes the start values of the tracks now in the list: x = 10, an angle of 90, then
  // red from the colour track with alpha 0.1 from the fade after it.
  ctrl_->ResetByOriginData();
  EXPECT_EQ(LocalPos(), Vector3(10, 0, 0));
  EXPECT_NEAR(t->localEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(image_->color(), Color(1, 0, 0, 0.1f)) << "colour, then alpha on top of it";

  ctrl_->ResetBySaveData();
  EXPECT_EQ(LocalPos(), Vector3(1, 2, 0));
  EXPECT_NEAR(t->localEulerAngles().z, 30, 1e-3);
  EXPECT_EQ(image_->color(), Color(0.5f, 0.5f, 0.5f, 0.8f));
  EXPECT_EQ(ctrl_->m_SaveStartData->m_LocalPos, Vector3(1, 2, 0)) << "anchored tracks share the field, first wins";
}

TEST_F(UIAnimationBaseCtrlTest, IgnoringTheTimeScaleRunsDelayAndProgressInRealTime) {
  struct Case {
    float scale;
    bool ignore;
    int frames;  // at 60 frames per real second: 0.5 s delay + 1 s track
  };
  // Ignoring the scale takes 1.5 s * 60 = 90 frames at any scale. At half speed the same 1.5 s
  // last 3 real seconds, or 180 frames. Scale 0 is tried only when ignored, since scaled time
  // would stand still and the track would not end.
  for (const Case& c : {Case{0.5f, true, 90}, Case{0.5f, false, 180}, Case{0.0f, true, 90}}) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << (c.ignore ? " ignored" : ""));
    Time::SetTimeScale(c.scale);
    auto d = Track(AnimationType::LocalPosition, 1, {0, 0, 0}, {10, 0, 0});
    d->m_Delay = 0.5f;
    ctrl_->m_IgnoreTimeScale = c.ignore;
    ctrl_->m_AnimationData = {d};
    ctrl_->m_OverCallBack = [this] { ++overCalls_; };
    ctrl_->DoSelfAnimation();
    EXPECT_NEAR(FramesUntilOver(), c.frames, 2);
    EXPECT_EQ(LocalPos().x, 10);
  }
  // The scale belongs to Time and not to the component, so it is put back to 1 once the cases are
  // done.
  Time::SetTimeScale(1);
}

TEST_F(UIAnimationBaseCtrlTest, EndActionsThatDeactivateTheComponentsOwnObject) {
  GameObject* self = ctrl_->gameObject();
  ctrl_->m_AnimationObj = self;
  ctrl_->m_PlayEndInactive = true;
  ctrl_->m_InactiveDestory = true;
  ctrl_->m_ResetStartWhenPlay = true;
  auto quick = Track(AnimationType::LocalPosition, 0.5f, {0, 0, 0}, {5, 0, 0});
  ctrl_->m_AnimationData = {quick, nullptr};
  Ptr<GameObject> alive(self);
  ctrl_->DoSelfAnimation();
  EXPECT_NEAR(FramesUntilOver(), 30, 1);
  // The component went with its own object, so ctrl_ must not be used from here on. What follows
  // reads only the scheduler and the fixture's counter, and no routine may be left running for the
  // destroyed component.
  EXPECT_EQ(alive.get(), nullptr);
  EXPECT_EQ(player().scheduler().routineCount(), 0u);
  Frames(5);
  EXPECT_EQ(overCalls_, 1);
}

TEST_F(UIAnimationBaseCtrlTest, DisablingStopsWhereTracksStandAndPlayOnEnableStartsAgain) {
  ctrl_->m_AnimationData = {Track(AnimationType::LocalPosition, 1, {0, 0, 0}, {60, 0, 0})};
  ctrl_->m_PlayOnEnable = true;
  ctrl_->DoSelfAnimation();
  Frames(20);
  // Disabling abandons the run: x stays at 20 and the callback does not run. Enabling again plays
  // from the start value and does not resume at 20.
  ctrl_->SetEnabled(false);
  EXPECT_FALSE(ctrl_->IsAnimationDoing());
  Frames(20);
  EXPECT_NEAR(LocalPos().x, 20, 1e-3);
  EXPECT_EQ(overCalls_, 0);
  ctrl_->SetEnabled(true);
  EXPECT_TRUE(ctrl_->IsAnimationDoing());
  EXPECT_EQ(LocalPos().x, 0);
  ctrl_->gameObject()->SetActive(false);
  ctrl_->DoSelfAnimation();
  EXPECT_FALSE(ctrl_->IsAnimationDoing()) << "an inactive component plays nothing";
}

TEST_F(UIAnimationBaseCtrlTest, ACallbackThatPlaysAgainKeepsTheCallbackItSetsAndTheReplayRuns) {
  int replays = 0;
  ctrl_->m_OverCallBack = [&] {
    ++replays;
    // The callback sets its own successor while it runs. The component has to clear the field
    // before making the call, because clearing it afterwards would wipe out the successor.
    ctrl_->m_OverCallBack = [&] { ++overCalls_; };
    ctrl_->DoSelfAnimation();
  };
  ctrl_->DoSelfAnimation();  // an empty list: both plays end inside this call
  EXPECT_EQ(replays, 1);
  EXPECT_EQ(overCalls_, 1) << "the callback set for the replay served the replay";

  ctrl_->m_AnimationData = {Track(AnimationType::LocalPosition, 0.5f)};
  ctrl_->m_OverCallBack = [&] { ctrl_->DoSelfAnimation(); };
  ctrl_->DoSelfAnimation();
  // The first run ends near frame 30, so at frame 35 the replay is a few frames old. The finishing
  // run must not mark the new one as stopped.
  Frames(35);
  EXPECT_TRUE(ctrl_->IsAnimationDoing()) << "the replay is running";
}

}  // namespace

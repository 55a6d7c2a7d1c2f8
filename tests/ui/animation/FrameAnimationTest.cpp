// The flip-book on a UI image: the one-shot timeline and its end actions, frame orders, the
// release callback, the pinned delayed destroy, a period of 0 and stops during the delay.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FrameAnimationFixture.h"
#include "engine/ui/Image.h"
#include "ui/animation/PlayFramePrefab.h"

using namespace engine;

namespace {

constexpr int kEnded = -2;  // the object has deactivated itself

class FrameAnimationTest : public frame_animation_test::FrameAnimationFixture {
 protected:
  // An inactive object with an image and a flip-book over the first `frames` sprites; the period
  // is one frame of a 1/8 s clock unless a test sets its own.
  PlayFramePrefab* MakeFx(PlayFrameType type, int frames, PlayFrameEndType end = PlayFrameEndType::None) {
    clock().SetFrameStep(0.125);
    auto* go = MakeBox("Fx", canvas_, {}, {20, 20});
    go->SetActive(false);
    image_ = go->AddComponent<Image>();
    auto* fx = go->AddComponent<PlayFramePrefab>();
    fx->MyImage = Ptr<Image>(image_);
    for (int i = 0; i < frames; ++i) fx->SpriteList.emplace_back(std::to_string(i), sprites_[i]);
    fx->PlayType = type;
    fx->EndType = end;
    fx->PlaySpd = 0.125f;
    return fx;
  }
  int Shown(const PlayFramePrefab* fx) const {
    return fx->gameObject()->activeSelf() ? IndexOf(image_->overrideSprite()) : kEnded;
  }
  // The frame shown when the object is activated, then after each of `steps` frames.
  std::vector<int> Run(PlayFramePrefab* fx, int steps) {
    fx->gameObject()->SetActive(true);
    std::vector<int> shown{Shown(fx)};
    for (int i = 0; i < steps; ++i) {
      Frames(1);
      shown.push_back(Shown(fx));
    }
    return shown;
  }
  Image* image_ = nullptr;
};

TEST_F(FrameAnimationTest, AOneShotShowsEachFrameForOnePeriodThenDeactivatesAndIsOver) {
  PlayFramePrefab* fx = MakeFx(PlayFrameType::Once, 3, PlayFrameEndType::Disable);
  // A 1/1024 s clock, so each 0.1 s wait ends within a millisecond of its time.
  clock().SetFrameStep(1.0 / 1024);
  fx->PlaySpd = 0.1f;
  fx->gameObject()->SetActive(true);
  std::vector<std::pair<int, double>> changes{{Shown(fx), Time::timeAsDouble()}};
  bool overBeforeEnd = false;
  while (Time::timeAsDouble() < 0.5) {
    overBeforeEnd = overBeforeEnd || (fx->IsOver() && fx->gameObject()->activeSelf());
    Frames(1);
    if (Shown(fx) != changes.back().first) changes.emplace_back(Shown(fx), Time::timeAsDouble());
  }
  ASSERT_EQ(changes.size(), 4u);
  const int expected[] = {0, 1, 2, kEnded};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(changes[i].first, expected[i]);
    EXPECT_NEAR(changes[i].second, 0.1 * i, 0.004) << "change " << i;
  }
  EXPECT_FALSE(overBeforeEnd);
  EXPECT_TRUE(fx->IsOver());
}

TEST_F(FrameAnimationTest, FrameOrderByPlayType) {
  const struct {
    const char* what;
    PlayFrameType type;
    int frames;
    std::vector<int> shown;
  } cases[] = {
      {"Repeat wraps", PlayFrameType::Repeat, 3, {0, 1, 2, 0, 1, 2, 0}},
      {"PingPong over 4", PlayFrameType::PingPong, 4, {0, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2}},
      {"PingPong over 1", PlayFrameType::PingPong, 1, {0, 0, 0, 0, 0}},
      {"Once", PlayFrameType::Once, 3, {0, 1, 2, kEnded, kEnded}},
      {"PingPongOnce plays as Once", PlayFrameType::PingPongOnce, 3, {0, 1, 2, kEnded, kEnded}},
      {"Once over nothing ends at once", PlayFrameType::Once, 0, {kEnded, kEnded}},
  };
  for (const auto& c : cases) {
    PlayFramePrefab* fx = MakeFx(c.type, c.frames, PlayFrameEndType::Disable);
    EXPECT_EQ(Run(fx, static_cast<int>(c.shown.size()) - 1), c.shown) << c.what;
    Object::Destroy(fx->gameObject());
  }
}

TEST_F(FrameAnimationTest, AMissingIndexIsLoggedOnEveryStepAndThePlayGoesOn) {
  PlayFramePrefab* fx = MakeFx(PlayFrameType::Repeat, 0);
  Run(fx, 3);
  EXPECT_EQ(log_.Count("没有此sprite keyIndex: 0"), 4) << log_.Dump();
  EXPECT_EQ(image_->overrideSprite(), nullptr);
  EXPECT_TRUE(fx->gameObject()->activeSelf());
  log_.Clear();
  fx->SpriteList.emplace_back("0", sprites_[0]);
  EXPECT_EQ(fx->GetSprite(0), sprites_[0]);
  EXPECT_EQ(fx->GetSprite(-1), nullptr);
  EXPECT_EQ(fx->GetSprite(1), nullptr);
  EXPECT_TRUE(log_.Contains("没有此sprite keyIndex: -1"));
  EXPECT_TRUE(log_.Contains("没有此sprite keyIndex: 1"));
}

TEST_F(FrameAnimationTest, DestroyEndsTheObjectAndTheReleaseCallbackRunsOnce) {
  PlayFramePrefab* fx = MakeFx(PlayFrameType::Once, 3, PlayFrameEndType::Destroy);
  int released = 0;
  fx->Init("hit-effect", [&] { ++released; });
  EXPECT_EQ(fx->MyTrans.get(), fx->transform());
  // Disabled and enabled at once: the destroy it schedules falls due in the frame the play ends.
  fx->DestroyTime = 0.375f;
  fx->gameObject()->SetActive(true);
  fx->gameObject()->SetActive(false);
  Ptr<GameObject> object(fx->gameObject());
  EXPECT_EQ(Run(fx, 2), (std::vector<int>{0, 1, 2}));
  Frames(1);
  EXPECT_EQ(object.get(), nullptr);
  EXPECT_EQ(released, 1);
  Frames(5);
  EXPECT_EQ(released, 1);
}

TEST_F(FrameAnimationTest, ADisabledObjectIsDestroyedOnTimeEvenIfEnabledAgain) {
  PlayFramePrefab* fx = MakeFx(PlayFrameType::Repeat, 2);
  fx->DestroyTime = 15;
  int released = 0;
  fx->Init("pooled", [&] { ++released; });
  Ptr<GameObject> object(fx->gameObject());
  fx->gameObject()->SetActive(true);
  Seconds(1);
  fx->gameObject()->SetActive(false);  // schedules the destroy for 15 s from now
  Seconds(10);
  fx->gameObject()->SetActive(true);
  fx->Play();
  Seconds(4.875);
  ASSERT_NE(object.get(), nullptr);
  EXPECT_TRUE(object->activeSelf());
  Seconds(0.25);
  EXPECT_EQ(object.get(), nullptr) << "still destroyed 15 s after the disable";
  EXPECT_EQ(released, 1);
}

TEST_F(FrameAnimationTest, APeriodOfZeroShowsOneFramePerFrame) {
  PlayFramePrefab* fx = MakeFx(PlayFrameType::Repeat, 3);
  fx->PlaySpd = 0;
  EXPECT_EQ(Run(fx, 4), (std::vector<int>{0, 1, 2, 0, 1}));
  PlayFramePrefab* once = MakeFx(PlayFrameType::Once, 2, PlayFrameEndType::Disable);
  once->PlaySpd = -1;
  once->PlayDelay = 0;
  EXPECT_EQ(Run(once, 3), (std::vector<int>{0, 1, kEnded, kEnded}));
}

TEST_F(FrameAnimationTest, AStopKeepsTheFrameAndAStopDuringTheDelayShowsTheImageAgain) {
  PlayFramePrefab* fx = MakeFx(PlayFrameType::Repeat, 3);
  fx->PlayDelay = 0.25f;
  fx->gameObject()->SetActive(true);
  EXPECT_FALSE(image_->enabled()) << "hidden for the delay";
  fx->Stop();
  EXPECT_TRUE(image_->enabled());
  Frames(4);
  EXPECT_EQ(image_->overrideSprite(), nullptr) << "stopped before its first frame";

  fx->Play();
  EXPECT_FALSE(image_->enabled());
  fx->gameObject()->SetActive(false);
  EXPECT_TRUE(image_->enabled()) << "a disable during the delay shows it again";
  fx->gameObject()->SetActive(true);
  Frames(3);  // the delay, then frames 0 and 1
  EXPECT_TRUE(image_->enabled());
  EXPECT_EQ(Shown(fx), 1);
  fx->Stop();
  Frames(3);
  EXPECT_EQ(Shown(fx), 1) << "the current frame stays";
  EXPECT_FALSE(fx->IsOver());
}

}  // namespace

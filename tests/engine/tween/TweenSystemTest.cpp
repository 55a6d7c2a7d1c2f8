// Local moves in scaled time: easing, snapping, completion exactly on the target, kill in place,
// and targets destroyed mid-move.
#include <gtest/gtest.h>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenSystem.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class TweenSystemTest : public testing_support::PlayerFixture {
 protected:
  TweenSystemTest() {
    go_ = GameObject::Create("Mover");
    Frames(1);
  }
  Transform* t() { return go_->transform(); }
  TweenSystem& tweens() { return player().Service<TweenSystem>(); }
  GameObject* go_;
};

TEST_F(TweenSystemTest, EndsExactlyOnTheSnappedTargetAfterItsDuration) {
  t()->SetLocalPosition({0, 0, 0});
  TweenHandle h = tweens().MoveLocal(t(), {100.4f, -50.6f, 0}, 0.15f, {Ease::OutCubic, true});
  Frames(8);  // 8/60 s: not there yet
  EXPECT_TRUE(h.IsPlaying());
  const Vector3 p = t()->localPosition();
  EXPECT_EQ(p.x, std::round(p.x));  // snapped on the way too
  EXPECT_GT(p.x, 95);                // out-cubic: most of the way early
  Frames(1);                         // 9/60 s = 0.15 s
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_EQ(t()->localPosition(), (Vector3{100, -51, 0}));
  EXPECT_EQ(tweens().playingCount(), 0);
}

TEST_F(TweenSystemTest, EasingCurvesAndScaledTime) {
  struct Case {
    Ease ease;
    float expectedHalfway;
  };
  for (Case c : {Case{Ease::Linear, 50}, Case{Ease::OutCubic, 87.5f}}) {
    t()->SetLocalPosition({0, 0, 0});
    clock().SetFrameStep(0.25);
    Time::SetTimeScale(2);  // half a second of scaled time per frame
    tweens().MoveLocal(t(), {100, 0, 0}, 1.0f, {c.ease, false});
    Frames(1);
    EXPECT_FLOAT_EQ(t()->localPosition().x, c.expectedHalfway);
    Frames(1);
    EXPECT_FLOAT_EQ(t()->localPosition().x, 100);
  }
}

TEST_F(TweenSystemTest, KillStopsWhereItStands) {
  TweenHandle h = tweens().MoveLocal(t(), {100, 0, 0}, 1.0f, {Ease::Linear, false});
  Frames(30);
  h.Kill();
  const float x = t()->localPosition().x;
  EXPECT_NEAR(x, 50, 0.01);
  EXPECT_FALSE(h.IsPlaying());
  Frames(60);
  EXPECT_EQ(t()->localPosition().x, x);
  h.Kill();  // again: nothing
  // A slot reused by another tween is not reachable through the old handle.
  TweenHandle next = tweens().MoveLocal(t(), {0, 0, 0}, 1.0f);
  h.Kill();
  EXPECT_TRUE(next.IsPlaying());
}

TEST_F(TweenSystemTest, ADestroyedTargetEndsItsTween) {
  TweenHandle h = tweens().MoveLocal(t(), {100, 0, 0}, 1.0f);
  Frames(3);
  Object::DestroyImmediate(go_);
  Frames(1);  // must not write to the freed transform (ASan would tell)
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_EQ(tweens().playingCount(), 0);
  EXPECT_EQ(tweens().MoveLocal(nullptr, {}, 1.0f).IsPlaying(), false);
}

}  // namespace

// Clicks, double clicks and long presses of the trigger button on the injected millisecond
// clock, driven by a synthetic pointer.
#include <gtest/gtest.h>

#include "ButtonFixture.h"

using namespace engine;
using buttons_test::ButtonFixture;
using buttons_test::Events;

namespace {

class TriggerButtonTest : public ButtonFixture {
 protected:
  TriggerButtonTest() {
    button_ = MakeTrigger("B");
    Frames(1);
  }
  void Press() { input_->Press(Screen({})); }
  void Release() { input_->Release(Screen({})); }
  TriggerButton* button_;
};

// A timeline: press, release, or wait `ms` in frames of 100 ms.
struct Step {
  enum Kind { Press, Release, Wait } kind;
  std::int64_t ms = 0;
};
struct Timeline {
  const char* name;
  std::vector<Step> steps;
  Events expected;
};

class TriggerButtonTimeline : public TriggerButtonTest, public ::testing::WithParamInterface<Timeline> {};

TEST_P(TriggerButtonTimeline, YieldsTheExpectedEvents) {
  for (const Step& s : GetParam().steps) {
    if (s.kind == Step::Press) Press();
    if (s.kind == Step::Release) Release();
    if (s.kind == Step::Wait) Hold(s.ms);
  }
  EXPECT_EQ(events_, GetParam().expected);
}

const Step P{Step::Press}, R{Step::Release};
Step W(std::int64_t ms) { return {Step::Wait, ms}; }

INSTANTIATE_TEST_SUITE_P(
    Presses, TriggerButtonTimeline,
    ::testing::Values(Timeline{"TwoTaps300msApart", {P, R, W(300), P, R}, {"B:once", "B:double"}},
                      Timeline{"TwoTaps500msApart", {P, R, W(500), P, R}, {"B:once", "B:once"}},
                      Timeline{"SecondTapAfterAMinute", {P, R, W(61000), P, R}, {"B:once", "B:once"}},
                      // The first time stays set after a single click: a third tap soon after pairs with it.
                      Timeline{"ThreeQuickTaps", {P, R, W(100), P, R, W(100), P, R}, {"B:once", "B:double", "B:once"}},
                      Timeline{"HeldJustUnderTheThreshold", {P, W(700), R}, {"B:once"}},
                      Timeline{"HeldToTheThreshold", {P, W(800), R}, {"B:long", "B:end"}},
                      // A long press as the second press of a pair gives no double click, and no click.
                      Timeline{"TapThenLongPress", {P, R, W(200), P, W(900), R}, {"B:once", "B:long", "B:end"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerButtonTest, LongPressFiresInTheFrameTheThresholdIsReachedThenIntervalsInScaledTime) {
  // Frames of 1/16 s at time scale 2: 0.125 s of scaled time per frame, exact in binary.
  clock().SetFrameStep(1.0 / 16.0);
  Time::SetTimeScale(2);
  Frames(1);
  Press();
  Hold(700);
  EXPECT_TRUE(events_.empty());
  Frame(100);
  // The interval time starts counting in the long press's own frame: 0.125 s, no event yet.
  EXPECT_EQ(events_, (Events{"B:long"}));
  Frames(1);
  EXPECT_EQ(Count("B:interval"), 0);
  Frames(1);  // 0.375 s
  EXPECT_EQ(Count("B:interval"), 1);
  Frames(17);  // 20 frames in all: 2.5 s, eight periods of 0.3 s
  EXPECT_EQ(Count("B:interval"), 8);
  Release();
  EXPECT_EQ(Count("B:end"), 1);
  EXPECT_EQ(Count("B:once"), 0);
  Frames(5);
  EXPECT_EQ(Count("B:interval"), 8);  // nothing after the release
}

TEST_F(TriggerButtonTest, AtMostOneIntervalEventPerFrame) {
  button_->ChangeLongPressInterValSec(0.001f);
  Press();
  Hold(800);
  Frames(9);
  EXPECT_EQ(Count("B:interval"), 10);
}

struct IntervalCase {
  float second, threshold;
  float period, expectedThreshold;
};
class ChangeInterval : public TriggerButtonTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(ChangeInterval, SetsPeriodAndThreshold) {
  const auto c = GetParam();
  button_->ChangeLongPressInterValSec(c.second, c.threshold);
  EXPECT_EQ(button_->longPressIntervalSec(), c.period);
  EXPECT_EQ(button_->durationThreshold(), c.expectedThreshold);
}
INSTANTIATE_TEST_SUITE_P(Cases, ChangeInterval,
                         ::testing::Values(IntervalCase{0, -1, 0, 800}, IntervalCase{0.5f, 1500, 0.5f, 1500},
                                           IntervalCase{-2, -1, 0, 800}, IntervalCase{0.2f, 0, 0.2f, 0}));

TEST_F(TriggerButtonTest, ZeroPeriodSendsAnIntervalEveryFrameOfALongPress) {
  button_->ChangeLongPressInterValSec(0);
  Press();
  Hold(800);  // the eighth frame is the long press's own
  EXPECT_EQ(Count("B:interval"), 1);
  Frames(4);
  EXPECT_EQ(Count("B:interval"), 5);
}

TEST_F(TriggerButtonTest, WithoutLongPassNoLongPressUnlessTheThresholdIsZero) {
  button_->IsCanLongPass = false;
  Press();
  Hold(5000);
  Release();
  EXPECT_EQ(events_, (Events{"B:once"}));

  events_.clear();
  button_->ChangeLongPressInterValSec(0.3f, 0);
  Hold(1000);  // past the double-click window
  Press();
  Frame(1);
  EXPECT_EQ(events_, (Events{"B:long"}));
}

TEST_F(TriggerButtonTest, DisabledWithAnImageIsNoRaycastTarget) {
  button_->SetEnabled(false);
  EXPECT_FALSE(button_->BtnImage()->raycastTarget());
  Press();
  Hold(1000);
  Release();
  EXPECT_TRUE(events_.empty());
  button_->SetEnabled(true);
  EXPECT_TRUE(button_->BtnImage()->raycastTarget());
}

TEST_F(TriggerButtonTest, DisabledWithoutAnImageSuppressesClicksButNotLongPresses) {
  auto* bare = MakeTrigger("N", {60, 0}, false);
  EXPECT_EQ(bare->BtnImage(), nullptr);
  bare->SetEnabled(false);
  bare->ChangeLongPressInterValSec(0);
  Frames(1);
  const Vector2 at = Screen({60, 0});
  input_->Click(at);
  Hold(200);
  input_->Click(at);  // a pair: no double click either
  Hold(1000);
  input_->Press(at);
  Hold(1100);  // the long press in the eighth frame, then three more
  input_->Release(at);
  EXPECT_EQ(events_, (Events{"N:long", "N:interval", "N:interval", "N:interval", "N:interval", "N:end"}));
}

struct Interruption {
  const char* name;
  bool deactivateObject;
};
class InterruptedPress : public TriggerButtonTest, public ::testing::WithParamInterface<Interruption> {};

TEST_P(InterruptedPress, LeavesNoPhantomLongPressOrDoubleClick) {
  auto toggle = [&](bool on) {
    if (GetParam().deactivateObject)
      button_->gameObject()->SetActive(on);
    else
      button_->engine::Behaviour::SetEnabled(on);
  };
  Press();
  Release();  // first press of a possible pair
  Press();
  Hold(300);
  toggle(false);
  Release();  // not seen by the button
  Hold(1000);
  toggle(true);
  Hold(2000);
  EXPECT_EQ(events_, (Events{"B:once"}));
  // The next tap is a first tap again, not the second of a stale pair.
  Press();
  Release();
  EXPECT_EQ(events_, (Events{"B:once", "B:once"}));
}
INSTANTIATE_TEST_SUITE_P(Ways, InterruptedPress,
                         ::testing::Values(Interruption{"ComponentDisabled", false},
                                           Interruption{"ObjectDeactivated", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerButtonTest, TimesComeFromTheMonotonicClockAlone) {
  // Back on the player's own clock: a manual one that never moves but frame by frame, whatever
  // the date does.
  player().Service<MonotonicClock>().SetSource({});
  clock().SetFrameStep(1.0 / 16.0);
  const std::int64_t start = MonotonicClock::Now();
  Frames(8);
  EXPECT_EQ(MonotonicClock::Now() - start, 500);
  Press();
  Release();
  Frames(8);
  Press();
  Release();
  EXPECT_EQ(events_, (Events{"B:once", "B:once"}));
  // Clock readings are whole milliseconds, so a pair 399 ms apart is a double click.
  player().Service<MonotonicClock>().SetSource([this] { return ms_; });
  Hold(1000);
  Press();
  Release();
  ms_ += 399;
  Press();
  Release();
  EXPECT_EQ(Count("B:double"), 1);
}

}  // namespace

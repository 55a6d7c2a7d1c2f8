// Frame hooks: a hook removed by an earlier hook of the same phase, and hooks that throw.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/loop/Player.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class FrameHookTest : public testing_support::PlayerFixture {};

TEST_F(FrameHookTest, HookRemovedEarlierInItsPhaseDoesNotRun) {
  // The second hook's owner goes away with its hook, as a service or component would.
  auto owner = std::make_unique<std::vector<int>>();
  int secondId = 0;
  int secondRuns = 0;
  player().AddFrameHook(FramePhase::Render, [&] {
    player().RemoveFrameHook(secondId);
    owner.reset();
  });
  secondId = player().AddFrameHook(FramePhase::Render, [&] {
    ++secondRuns;
    if (owner) owner->push_back(1);
  });
  Frames(2);
  EXPECT_EQ(secondRuns, 0);
}

TEST_F(FrameHookTest, ThrowingHooksAreLoggedAndTheFrameGoesOn) {
  int later = 0;
  player().AddFrameHook(FramePhase::Input, [] { throw 7; });
  player().AddFrameHook(FramePhase::Input, [] { throw std::runtime_error("hook failed"); });
  player().AddFrameHook(FramePhase::Input, [&] { ++later; });
  Frames(2);
  EXPECT_EQ(later, 2);
  EXPECT_TRUE(log_.Contains("hook failed"));
}

}  // namespace

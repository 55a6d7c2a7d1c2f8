// Which player engine statics read: the newest live one, the stepping one during its frame, and
// never a destroyed one, whatever the order in which players are made and destroyed.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/loop/Player.h"

using namespace engine;

namespace {

std::unique_ptr<Player> MakePlayer() {
  PlayerSettings settings;
  settings.manualClock = true;
  return std::make_unique<Player>(settings);
}

struct Step {
  std::string op;       // "+A" makes player A, "-A" destroys it
  std::string current;  // the player current afterwards; "" for none
};

struct Sequence {
  const char* name;
  std::vector<Step> steps;
};
void PrintTo(const Sequence& sequence, std::ostream* os) { *os << sequence.name; }

class CurrentPlayerSequence : public ::testing::TestWithParam<Sequence> {};

std::string NameOf(const std::map<std::string, std::unique_ptr<Player>>& players, const Player* current) {
  if (!current) return "";
  for (const auto& [name, player] : players)
    if (player.get() == current) return name;
  return "<not a live player>";
}

TEST_P(CurrentPlayerSequence, CurrentIsAlwaysALivePlayerAndFallsBackToTheOneBefore) {
  ASSERT_EQ(Player::Current(), nullptr);
  std::map<std::string, std::unique_ptr<Player>> players;
  for (const Step& step : GetParam().steps) {
    const std::string name = step.op.substr(1);
    if (step.op[0] == '+') {
      players[name] = MakePlayer();
    } else {
      players.erase(name);
    }
    EXPECT_EQ(NameOf(players, Player::Current()), step.current) << "after " << step.op;
  }
  players.clear();
  EXPECT_EQ(Player::Current(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, CurrentPlayerSequence,
    ::testing::Values(Sequence{"NewestFirst", {{"+A", "A"}, {"+B", "B"}, {"-B", "A"}, {"-A", ""}}},
                      Sequence{"OldestFirst", {{"+A", "A"}, {"+B", "B"}, {"-A", "B"}, {"-B", ""}}},
                      Sequence{"MiddleFirst", {{"+A", "A"}, {"+B", "B"}, {"+C", "C"}, {"-B", "C"}, {"-C", "A"}}},
                      // A replacement made before the old player goes, as assigning a new one does.
                      Sequence{"Replacement", {{"+A", "A"}, {"+B", "B"}, {"-A", "B"}, {"+C", "C"}, {"-B", "C"}}},
                      Sequence{"MadeAgain", {{"+A", "A"}, {"+B", "B"}, {"-B", "A"}, {"+B", "B"}, {"-A", "B"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurrentPlayer, SteppingAnOlderPlayerLeavesTheNewestCurrentAfterwards) {
  auto older = MakePlayer();
  auto newer = MakePlayer();
  Player* seen = nullptr;
  older->AddFrameHook(FramePhase::Input, [&] { seen = Player::Current(); });
  older->Step();
  EXPECT_EQ(seen, older.get());
  EXPECT_EQ(Player::Current(), newer.get());
}

TEST(CurrentPlayer, PlayerDestroyedDuringAnotherPlayersFrameIsNotPutBack) {
  auto older = MakePlayer();
  auto newer = MakePlayer();
  older->AddFrameHook(FramePhase::Input, [&] { newer.reset(); });
  older->Step();
  EXPECT_EQ(newer, nullptr);
  EXPECT_EQ(Player::Current(), older.get());
  older.reset();
  EXPECT_EQ(Player::Current(), nullptr);
}

}  // namespace

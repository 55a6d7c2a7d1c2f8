// Application services: preferences in SQLite survive a restart; resources by path refuse to
// leave the package; identity comes from the package.
#include <gtest/gtest.h>

#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/app/Resources.h"
#include "engine/base/Debug.h"
#include "support/PlayerFixture.h"

namespace {

using engine::PlayerPrefs;

class AppServicesTest : public testing_support::PlayerFixture {};

TEST_F(AppServicesTest, PreferencesSurviveARestart) {
  PlayerPrefs::SetInt("level", 12);
  PlayerPrefs::SetFloat("LogicVersion", 1.25f);
  PlayerPrefs::SetString("name", "玩家'; DROP TABLE prefs; --");
  PlayerPrefs::SetString("gone", "x");
  PlayerPrefs::DeleteKey("gone");
  PlayerPrefs::Save();
  RestartPlayer();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
  EXPECT_EQ(PlayerPrefs::GetFloat("LogicVersion"), 1.25f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "玩家'; DROP TABLE prefs; --");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  // A typed get of another kind, or of a missing key, gives the default.
  EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("level", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
  PlayerPrefs::SetString("level", "now text");  // a key may change kind
  EXPECT_EQ(PlayerPrefs::GetString("level"), "now text");
  PlayerPrefs::DeleteAll();
  RestartPlayer();
  EXPECT_FALSE(PlayerPrefs::HasKey("LogicVersion"));
}

// A game killed right after a set keeps the value: the write is in the store's files at once, not
// in memory waiting for a flush.
TEST_F(AppServicesTest, APreferenceSurvivesAKillWithoutSave) {
  const engine::PlayerSettings settings = MakeSettings();
  player_.reset();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Player game(settings);
    PlayerPrefs::SetString("LogicVersion", "1.5");
    _exit(0);  // no destructors: the store is never closed or checkpointed
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  RestartPlayer();
  EXPECT_EQ(PlayerPrefs::GetString("LogicVersion"), "1.5");
}

TEST_F(AppServicesTest, ResourcesByPath) {
  auto setting = engine::Resources::LoadText("Data/Android/AppSetting");
  ASSERT_NE(setting, nullptr);
  EXPECT_NE(setting->text().find("AppMode"), std::string::npos);
  EXPECT_EQ(setting->name(), "AppSetting");
  EXPECT_NE(engine::Resources::LoadText("Data/t"), nullptr);
  for (const char* bad : {"", "../app", "Data/../../app", "/etc/passwd", "Data/missing", "Data\\t"})
    EXPECT_EQ(engine::Resources::LoadText(bad), nullptr) << bad;
  EXPECT_FALSE(engine::Resources::LoadAllText("Data").empty());
  EXPECT_TRUE(engine::Resources::LoadAllText("../Scenes").empty());
}

TEST_F(AppServicesTest, IdentityAndFolders) {
  EXPECT_EQ(engine::Application::identifier(), "com.orvane.sample");
  EXPECT_EQ(engine::Application::version(), "1.0.0");
  EXPECT_EQ(engine::Application::persistentDataPath(), dataDir().string());
  EXPECT_EQ(engine::Application::platform(), engine::RuntimePlatform::Android);
  engine::Application::Quit();
  EXPECT_TRUE(engine::Application::isQuitRequested());
}

TEST(DebugLogTest, CallbackRemovedByAnEarlierOneForTheSameEntryDoesNotRun) {
  int laterId = 0;
  int laterCalls = 0;
  const int first = engine::Debug::AddCallback(
      [&](const std::string&, const std::string&, engine::LogType) { engine::Debug::RemoveCallback(laterId); });
  laterId = engine::Debug::AddCallback([&](const std::string&, const std::string&, engine::LogType) { ++laterCalls; });
  const bool console = engine::Debug::ConsoleEnabled();
  engine::Debug::SetConsoleEnabled(false);
  engine::Debug::Log("one entry");
  engine::Debug::SetConsoleEnabled(console);
  engine::Debug::RemoveCallback(first);
  EXPECT_EQ(laterCalls, 0);
}

}  // namespace

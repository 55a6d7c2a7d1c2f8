// The editor-only operations' player versions, and the log console's stack-trace modes that
// LogWithoutStackTrace switches.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/dev/EditorUtils.h"
#include "core/dev/TTSomething.h"
#include "engine/base/Debug.h"
#include "engine/render/Texture2D.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::Debug;
using engine::LogType;
using engine::StackTraceLogType;

// Every entry's type, stack trace and the Log type's mode at the moment it was written.
struct Seen {
  std::string message;
  std::string stackTrace;
  StackTraceLogType modeDuring;
};

class StackTraceModeTest : public ::testing::Test {
 protected:
  // The callback captures this fixture, so its id is kept and the destructor must unregister it
  // before the members go away. Each entry is stored before the optional throw, so a failing
  // callback still leaves a record to check.
  StackTraceModeTest() {
    id_ = Debug::AddCallback([this](const std::string& m, const std::string& st, LogType) {
      seen_.push_back({m, st, Debug::GetStackTraceLogType(LogType::Log)});
      if (throwing_) throw std::runtime_error("callback failed");
    });
  }
  // The modes belong to Debug and outlive one test, so every type goes back to ScriptOnly here.
  // The first test below checks that start value and would depend on test order without this.
  ~StackTraceModeTest() override {
    Debug::RemoveCallback(id_);
    for (LogType t : {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception})
      Debug::SetStackTraceLogType(t, StackTraceLogType::ScriptOnly);
  }
  testing_support::LogCapture quiet_;
  std::vector<Seen> seen_;
  // When true, the callback throws after recording, which lets a test exercise the path where
  // logging itself fails.
  bool throwing_ = false;
  int id_ = 0;
};

TEST_F(StackTraceModeTest, ModesAreKeptPerTypeAndOnlyFullCarriesNativeFrames) {
  for (LogType t : {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception})
    EXPECT_EQ(Debug::GetStackTraceLogType(t), StackTraceLogType::ScriptOnly) << "the start value";
  // Only Warning is changed; reading Log afterwards shows that the setting is stored per type and
  // not shared.
  Debug::SetStackTraceLogType(LogType::Warning, StackTraceLogType::Full);
  EXPECT_EQ(Debug::GetStackTraceLogType(LogType::Warning), StackTraceLogType::Full);
  EXPECT_EQ(Debug::GetStackTraceLogType(LogType::Log), StackTraceLogType::ScriptOnly);

  Debug::LogWarning("full");
  Debug::Log("script only");
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_NE(seen_[0].stackTrace.find("at "), std::string::npos) << seen_[0].stackTrace;
  // The expected text contains a module name, so a build that puts this test in a binary of
  // another name has to change it here.
  EXPECT_NE(seen_[0].stackTrace.find("test_core_dev+0x"), std::string::npos) << "the caller's module and offset";
  EXPECT_EQ(seen_[1].stackTrace, "") << "no script frames in compiled code";
}

TEST_F(StackTraceModeTest, LogWithoutStackTraceSwitchesOffDuringTheEntryAndRestoresTheModeInForce) {
  // Six combinations run: three earlier modes, each with a callback that returns and one that
  // throws. Using several earlier modes shows that the old value is put back, since resetting to
  // one fixed mode would fail two of the three.
  for (StackTraceLogType before : {StackTraceLogType::ScriptOnly, StackTraceLogType::Full, StackTraceLogType::None}) {
    for (bool throwing : {false, true}) {
      Debug::SetStackTraceLogType(LogType::Log, before);
      // Entries pile up in the fixture, so the list is emptied to make the count of one hold for
      // each combination.
      seen_.clear();
      throwing_ = throwing;
      EXPECT_NO_THROW(EditorUtils::LogWithoutStackTrace("quiet line"));
      ASSERT_EQ(seen_.size(), 1u);
      EXPECT_EQ(seen_[0].message, "quiet line");
      EXPECT_EQ(seen_[0].modeDuring, StackTraceLogType::None);
      EXPECT_EQ(seen_[0].stackTrace, "");
      EXPECT_EQ(Debug::GetStackTraceLogType(LogType::Log), before) << "throwing " << throwing;
    }
  }
}

TEST(EditorUtilsTest, StubsAnswerNoneAndLeaveTheFileSystemAlone) {
  testing_support::TempDir dir;
  // Both paths are nested below an empty directory, so creating even the first parent would leave
  // an entry there and fail the is_empty check.
  const auto folder = dir.path() / "made" / "by";
  const auto file = dir.path() / "parent" / "file.txt";
  EditorUtils::MakeSureDirExist(folder.string());
  EditorUtils::MakeSureFileDirExists(file.string());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  EXPECT_FALSE(EditorUtils::GetAssetPathsFromAssetBundleAndAssetName("ui", "Window_Main").has_value());
  EXPECT_EQ(EditorUtils::LoadAssetAtPath<engine::Texture2D>("Assets/Tex/a.png"), nullptr);
  EXPECT_EQ(EditorUtils::LoadLevelAsyncInPlayMode("Assets/Scenes/Main.unity"), nullptr);
  EXPECT_EQ(EditorUtils::SelectObjectPathInfo(dir.path().string()), "");

  // These pin the numeric values, so inserting or reordering enumerators ahead of them shows up as
  // a failure.
  EXPECT_EQ(static_cast<int>(TTSomething::SomethingEnum::ChuShi), 0);
  EXPECT_EQ(static_cast<int>(TTSomething::SomethingEnum::Goods), 10);
}

}  // namespace

#pragma once
// A player on the manual clock with a temporary persistent data folder, for frame-exact tests.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/loop/Player.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace testing_support {

class PlayerFixture : public ::testing::Test {
 protected:
  PlayerFixture();
  ~PlayerFixture() override;

  // Recreates the player (for example to reopen preferences); the data folder stays.
  void RestartPlayer();
  // Recreates the player on another package folder.
  void UsePackage(const std::filesystem::path& packageDir);
  // Recreates the player installed from another application package (APK-style ZIP).
  void UseApk(const std::filesystem::path& apkPath);
  engine::Player& player() { return *player_; }
  engine::ManualClock& clock() { return *player_->manualClock(); }
  void Frames(int n) { player_->RunFrames(n); }
  // Steps frames until `seconds` of manual time have passed.
  void Seconds(double seconds);
  const std::filesystem::path& dataDir() const { return data_.path(); }
  virtual engine::PlayerSettings MakeSettings();

  std::filesystem::path packageDir_;
  std::filesystem::path apkPath_;
  LogCapture log_;
  TempDir data_;
  std::unique_ptr<engine::Player> player_;
};

}  // namespace testing_support

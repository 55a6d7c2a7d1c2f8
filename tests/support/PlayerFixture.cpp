#include "support/PlayerFixture.h"

namespace testing_support {

PlayerFixture::PlayerFixture() { player_ = std::make_unique<engine::Player>(MakeSettings()); }

PlayerFixture::~PlayerFixture() { player_.reset(); }

engine::PlayerSettings PlayerFixture::MakeSettings() {
  engine::PlayerSettings s;
  s.manualClock = true;
  s.frameStep = 1.0 / 60.0;
  s.dataDir = data_.path().string();
  s.packageDir = packageDir_.empty() ? (std::filesystem::path(GAMECORE_SOURCE_DIR) / "samples" / "package").string()
                                     : packageDir_.string();
  return s;
}

void PlayerFixture::RestartPlayer() {
  player_.reset();
  player_ = std::make_unique<engine::Player>(MakeSettings());
}

void PlayerFixture::UsePackage(const std::filesystem::path& packageDir) {
  packageDir_ = packageDir;
  RestartPlayer();
}

void PlayerFixture::Seconds(double seconds) {
  int frames = static_cast<int>(seconds / clock().frameStep() + 0.5);
  Frames(frames);
}

}  // namespace testing_support

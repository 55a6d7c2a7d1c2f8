/*
 * Builds an engine player from settings and rebuilds it whenever a test switches package, reading
 * the stored paths afresh each time.
 */
#include "support/PlayerFixture.h"

#include "support/SamplePackage.h"

namespace testing_support {

// The virtual call resolves to this class's MakeSettings here, so a subclass with its own settings
// must call RestartPlayer from its constructor.
PlayerFixture::PlayerFixture() { player_ = std::make_unique<engine::Player>(MakeSettings()); }

PlayerFixture::~PlayerFixture() { player_.reset(); }

engine::PlayerSettings PlayerFixture::MakeSettings() {
  engine::PlayerSettings s;
  s.manualClock = true;
  s.frameStep = 1.0 / 60.0;
  s.dataDir = data_.path().string();
  s.packageDir = packageDir_.empty() ? (std::filesystem::path(GAMECORE_SOURCE_DIR) / "samples" / "package").string()
                                     : packageDir_.string();
  // The sample package runs installed from its APK; another package folder runs unpacked unless
  // a test names its APK too.
  if (!apkPath_.empty()) {
    s.apkPath = apkPath_.string();
  } else if (packageDir_.empty()) {
    s.apkPath = SampleApkPath().string();
  }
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
  // Rounds to the nearest whole frame: at 1/60 s a frame, 0.51 s gives 30.6 + 0.5 = 31.1, so 31
  // frames.
  int frames = static_cast<int>(seconds / clock().frameStep() + 0.5);
  Frames(frames);
}

void PlayerFixture::UseApk(const std::filesystem::path& apkPath) {
  apkPath_ = apkPath;
  RestartPlayer();
}

}  // namespace testing_support

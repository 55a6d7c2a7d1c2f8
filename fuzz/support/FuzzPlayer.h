#pragma once
// A player on the manual clock over a package and a data folder in a scratch folder, for the
// targets that feed the engine's loaders. `preparePackage` writes the package's files before the
// player starts. The log console is off: refusals are logged, and thousands of them a second would
// only slow the search down.
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/base/Debug.h"
#include "engine/loop/Player.h"
#include "fuzz/support/ScratchFolder.h"

namespace fuzz_support {

struct FuzzPlayer {
  FuzzPlayer(std::string_view prefix, int screenSize,
             const std::function<void(const std::filesystem::path& package)>& preparePackage)
      : scratch(prefix) {
    std::filesystem::create_directories(package());
    std::filesystem::create_directories(scratch.path() / "data");
    preparePackage(package());
    engine::PlayerSettings settings;
    settings.manualClock = true;
    settings.screenWidth = screenSize;
    settings.screenHeight = screenSize;
    settings.packageDir = package().string();
    settings.dataDir = (scratch.path() / "data").string();
    engine::Debug::SetConsoleEnabled(false);
    player = std::make_unique<engine::Player>(settings);
  }

  std::filesystem::path package() const { return scratch.path() / "package"; }

  ScratchFolder scratch;  // declared first, so the player goes before its folders
  std::unique_ptr<engine::Player> player;
};

}  // namespace fuzz_support

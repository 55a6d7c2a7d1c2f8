#pragma once
// The delivery flow on the sample game, piece by piece, for end-to-end tests: publish the built
// logic modules, point a copy of the sample package at a service, and run the player on it in
// this process until the logic modules' first screen is up.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "support/ChildProcess.h"

namespace e2e {

inline constexpr std::string_view kFirstScreenLog = "GameLauncher.AddGameLauncher";

// The built modules (Model, Hotfix, l).
std::filesystem::path BuiltModules();

// A copy of the built modules in `dest` whose "Hotfix" carries `padBytes` more bytes (random,
// so they do not compress), for an archive that takes a while to unpack.
std::filesystem::path PaddedModules(const std::filesystem::path& dest, std::size_t padBytes);

// Runs the publisher (with --republish: an operator's rollback to an older version); returns
// the archive public key it reports. Throws with its output on failure.
std::string PublishSample(const std::filesystem::path& modulesDir, const std::filesystem::path& tree,
                          const std::filesystem::path& keysDir, std::string_view logicVersion, bool republish = false);

// The sample package copied to `dest`, with "AppHost" set to `host`.
std::filesystem::path PrepareSamplePackage(const std::filesystem::path& dest, const std::string& host);

struct RunResult {
  bool reachedFirstScreen = false;
  std::string log;  // every engine log line of the run
};

// One start of the game: a player process (a fork of the test, so every start begins with a
// fresh process as on a phone) runs the package's first scene on the real clock, frames back to
// back, with this archive public key, until the first screen's log line (and two frames more)
// or `timeoutSeconds`. Its engine log goes to `logPath`, one line per message, as it happens.
std::unique_ptr<testing_support::ChildProcess> StartSample(const std::filesystem::path& packageDir,
                                                           const std::filesystem::path& dataDir,
                                                           const std::string& archivePublicKeyHex,
                                                           const std::filesystem::path& logPath,
                                                           double timeoutSeconds = 60);
// StartSample, waited for.
RunResult RunSample(const std::filesystem::path& packageDir, const std::filesystem::path& dataDir,
                    const std::string& archivePublicKeyHex, double timeoutSeconds = 60);

// Where the logic version's modules live under a data folder.
std::filesystem::path ModuleFolder(const std::filesystem::path& dataDir, std::string_view version);

}  // namespace e2e

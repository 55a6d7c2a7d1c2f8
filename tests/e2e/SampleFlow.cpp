/*
 * Carries one delivery of the sample game through real processes. PublishSample runs the publisher
 * over a folder of modules and gives back the public key it printed, and PrepareSamplePackage
 * makes a package whose settings name the test's host. Both feed StartSample, which runs the
 * private frame loop, RunHere, in a child process. The child reports back through its exit code
 * and two log files, which RunSample turns into a RunResult. Publishing comes before the run,
 * because the player is given the key before its first scene loads.
 */
#include "SampleFlow.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/loop/Player.h"
#include "engine/serialize/Prefab.h"
#include "startup/version/VersionCheckSettings.h"
#include "support/ChildProcess.h"
#include "support/SamplePackage.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace e2e {

fs::path BuiltModules() { return BuildDir() / "logic"; }

fs::path PaddedModules(const fs::path& dest, std::size_t padBytes) {
  fs::create_directories(dest);
  for (const char* name : {"Model", "Hotfix", "l"}) {
    // Overwriting puts the unpadded Hotfix back on a second call with the same `dest`, so the
    // padding does not pile up.
    fs::copy_file(BuiltModules() / name, dest / name, fs::copy_options::overwrite_existing);
  }
  // Bytes after the end of a shared object are never mapped, so the module still loads.
  std::ofstream hotfix(dest / "Hotfix", std::ios::binary | std::ios::app);
  std::mt19937_64 random(11);
  std::vector<std::uint64_t> block(8192);
  for (std::size_t written = 0; written < padBytes;) {
    for (auto& word : block) word = random();
    // The block is 8192 * 8 = 65536 bytes and the last write is cut to what is left: 100000 bytes
    // go out as 65536 and then 34464.
    const std::size_t count = std::min(padBytes - written, block.size() * sizeof(std::uint64_t));
    hotfix.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(count));
    written += count;
  }
  if (!hotfix) throw std::runtime_error("cannot pad " + (dest / "Hotfix").string());
  return dest;
}

std::string PublishSample(const fs::path& modulesDir, const fs::path& tree, const fs::path& keysDir,
                          std::string_view logicVersion, bool republish) {
  const fs::path out = tree.parent_path() / "publisher.out";
  const fs::path err = tree.parent_path() / "publisher.err";
  ChildProcess publisher(
      BuildDir() / "publisher",
      {"--modules", modulesDir.string(), "--package", (fs::path(GAMECORE_SOURCE_DIR) / "samples/package").string(),
       republish ? "--republish" : "--version", std::string(logicVersion), "--out", tree.string(), "--keys",
       keysDir.string()},
      out, err);
  const auto code = publisher.Wait(std::chrono::seconds(120));
  const std::string text = ReadFileText(out);
  const std::string marker = "--archive-public-key): ";
  const auto at = text.find(marker);
  // The marker is checked before `at` is used, since npos plus the marker's size would wrap round
  // to a small, valid-looking offset.
  if (code != 0 || at == std::string::npos) {
    throw std::runtime_error("publisher failed: " + text + ReadFileText(err));
  }
  return text.substr(at + marker.size(), 64);
}

fs::path PrepareSamplePackage(const fs::path& dest, const std::string& host) {
  // Existing files are not overwritten but make the copy throw, so `dest` must not already hold a
  // package.
  fs::copy(fs::path(GAMECORE_SOURCE_DIR) / "samples/package", dest, fs::copy_options::recursive);
  const fs::path settingsPath = dest / "Resources/Data/Android/AppSetting.json";
  nlohmann::json settings = nlohmann::json::parse(ReadFileText(settingsPath));
  settings["AppHost"] = host;
  // The temporary stream is destroyed at the end of this statement, so the file is closed before
  // the caller gets the path.
  std::ofstream(settingsPath, std::ios::binary | std::ios::trunc) << settings.dump();
  return dest;
}

namespace {

// The player's frame loop in this process; 0 once the first screen is up.
int RunHere(const fs::path& packageDir, const fs::path& dataDir, const std::string& archivePublicKeyHex,
            double timeoutSeconds) {
  engine::PlayerSettings settings;
  settings.packageDir = packageDir.string();
  settings.dataDir = dataDir.string();
  settings.apkPath = SampleApkPath().string();
  settings.screenWidth = 360;  // the flow, not the drawing, is under test
  settings.screenHeight = 800;
  fs::create_directories(dataDir);
  engine::Player player(settings);
  if (const engine::Status set = player.Service<VersionCheckSettings>().SetArchivePublicKeyHex(archivePublicKeyHex);
      !set) {
    throw std::runtime_error("archive public key: " + set.error());
  }
  int matchedAt = -1;
  int frame = 0;
  // Registered before the scene loads, so a line logged while loading counts too. Each message is
  // flushed at once, so the log can be read during the run.
  const int hook = engine::Debug::AddCallback([&](const std::string& message, const std::string&, engine::LogType) {
    std::printf("%s\n", message.c_str());
    std::fflush(stdout);
    if (matchedAt < 0 && message.find(kFirstScreenLog) != std::string::npos) matchedAt = frame;
  });
  const auto app = nlohmann::json::parse(ReadFileText(packageDir / "app.json"));
  if (engine::SceneLoader::LoadScene(app.at("firstScene").get<std::string>())) {
    const double start = player.RealTime();
    while (!player.quitRequested() && player.RealTime() - start < timeoutSeconds) {
      // If the line comes in the step run with `frame` at 7, the step at 8 still runs and the loop
      // ends at 9.
      if (matchedAt >= 0 && frame >= matchedAt + 2) break;
      player.Step();
      ++frame;
    }
  }
  // The callback refers to locals of this function, so it must be gone before they are.
  engine::Debug::RemoveCallback(hook);
  player.Shutdown();
  return matchedAt >= 0 ? 0 : 1;
}

}  // namespace

std::unique_ptr<ChildProcess> StartSample(const fs::path& packageDir, const fs::path& dataDir,
                                          const std::string& archivePublicKeyHex, const fs::path& logPath,
                                          double timeoutSeconds) {
  return std::make_unique<ChildProcess>(
      [=] { return RunHere(packageDir, dataDir, archivePublicKeyHex, timeoutSeconds); }, logPath,
      logPath.string() + ".stderr");
}

RunResult RunSample(const fs::path& packageDir, const fs::path& dataDir, const std::string& archivePublicKeyHex,
                    double timeoutSeconds) {
  const fs::path logPath = dataDir.string() + "-run.log";
  auto child = StartSample(packageDir, dataDir, archivePublicKeyHex, logPath, timeoutSeconds);
  // The child gets 30 seconds beyond its own limit to leave the loop and shut down: 60 seconds
  // give a wait of 90000 ms.
  const auto code = child->Wait(std::chrono::milliseconds(static_cast<int>((timeoutSeconds + 30) * 1000)));
  child->Stop();
  RunResult result;
  result.reachedFirstScreen = code == 0;
  result.log = ReadFileText(logPath) + ReadFileText(logPath.string() + ".stderr");
  return result;
}

fs::path ModuleFolder(const fs::path& dataDir, std::string_view version) {
  return dataDir / "Android/Game/4ca7f791f85e1cc7" / std::string(version);
}

}  // namespace e2e

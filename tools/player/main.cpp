// player: runs an application package's first scene in the engine's frame loop, headless, and
// optionally stops on a log line and saves the frame as PNG.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlayerOptions.h"
#include "engine/base/Debug.h"
#include "engine/base/FileRead.h"
#include "engine/base/Result.h"
#include "engine/loop/Player.h"
#include "engine/render/Gizmos.h"
#include "engine/render/RenderSystem.h"
#include "engine/serialize/Prefab.h"
#include "startup/version/VersionCheckSettings.h"

namespace fs = std::filesystem;

namespace {

// The numbers are part of the command's contract and are repeated in PlayerUsage.
enum ExitCode { kDone = 0, kUsage = 2, kBadPackage = 3, kTimedOut = 4, kNoScreenshot = 5 };

// The first scene's name from the package's app.json, after checking that its file exists.
engine::Result<std::string> FirstSceneOf(const fs::path& packageDir) {
  const engine::FileRead read = engine::ReadWholeFile(packageDir / "app.json");
  if (read.status == engine::FileReadStatus::Missing) return engine::Error("no app.json in " + packageDir.string());
  if (!read) return engine::Error("cannot read app.json in " + packageDir.string() + ": " + read.reason);
  // With exceptions switched off, malformed JSON gives a discarded value that is not an object, so
  // it falls into the same error as a missing key.
  auto doc = nlohmann::json::parse(read.bytes, nullptr, false);
  // The order matters: the key is looked up only in an object, and read as text only once it is
  // known to be a string.
  if (!doc.is_object() || !doc.contains("firstScene") || !doc["firstScene"].is_string() ||
      doc["firstScene"].get<std::string>().empty()) {
    return engine::Error("app.json has no \"firstScene\" text");
  }
  std::string scene = doc["firstScene"].get<std::string>();
  std::error_code ec;
  // "Main" needs Scenes/Main.scene.json. A path that cannot be examined counts as missing.
  if (!fs::is_regular_file(packageDir / "Scenes" / (scene + ".scene.json"), ec)) {
    return engine::Error("first scene \"" + scene + "\" has no file Scenes/" + scene + ".scene.json");
  }
  return scene;
}

}  // namespace

int main(int argc, char** argv) {
  ParsedOptions parsed = ParsePlayerOptions(std::vector<std::string>(argv + 1, argv + argc));
  // Must come before the options check, because a help request leaves the options absent as well.
  if (parsed.help) {
    std::fputs(PlayerUsage(), stdout);
    return kDone;
  }
  if (!parsed.options) {
    std::fprintf(stderr, "player: %s\n%s", parsed.error.c_str(), PlayerUsage());
    return kUsage;
  }
  const PlayerOptions& options = *parsed.options;

  const engine::Result<std::string> found = FirstSceneOf(options.packageDir);
  if (!found) {
    std::fprintf(stderr, "player: bad package: %s\n", found.error().c_str());
    return kBadPackage;
  }
  const std::string& firstScene = *found;
  std::error_code ec;
  // Checked before the player is built, so a wrong path ends as a bad package without starting the
  // engine.
  if (!options.apkPath.empty() && !fs::is_regular_file(options.apkPath, ec)) {
    std::fprintf(stderr, "player: bad package: no application package %s\n", options.apkPath.c_str());
    return kBadPackage;
  }

  engine::PlayerSettings settings;
  settings.manualClock = options.manualClock;
  settings.screenWidth = options.width;
  settings.screenHeight = options.height;
  settings.packageDir = options.packageDir;
  settings.dataDir = options.dataDir;
  settings.apkPath = options.apkPath;
  engine::Player player(settings);
  player.Service<engine::GizmoPass>().SetEnabled(options.gizmos);
  for (const auto& [flag, value] : options.versionCheckFlags) {
    const auto applied = player.Service<VersionCheckSettings>().ApplyFlag(flag, value);
    // There are two ways to fail: no result at all, or a result that holds an error. Just the
    // second has a text to print.
    if (!applied || !*applied) {
      std::fprintf(stderr, "player: %s: %s\n", flag.c_str(), applied ? applied->error().c_str() : "");
      return kUsage;
    }
  }

  // Times are counted from here: building the player is left out, loading the first scene is
  // included.
  const double start = player.RealTime();
  int frame = 0;
  // Frame count at the first match of the awaited text; -1 while it has not been seen.
  int matchedAt = -1;
  // Registered before the scene loads, so messages logged during loading can match too, as frame
  // 0. The callback refers to locals of main and has to be removed on each way out from here.
  const int logHook = engine::Debug::AddCallback([&](const std::string& message, const std::string&,
                                                     engine::LogType type) {
    if (options.logTimes)
      std::printf("player: t=%.3f s frame=%d %s: %s\n", player.RealTime() - start, frame,
                  std::string(engine::LogTypeName(type)).c_str(), message.c_str());
    // Later matches are ignored, so a message that repeats does not postpone the stop.
    if (matchedAt < 0 && !options.untilLog.empty() && message.find(options.untilLog) != std::string::npos) {
      matchedAt = frame;
      std::printf("player: t=%.3f s frame=%d saw \"%s\"\n", player.RealTime() - start, frame, options.untilLog.c_str());
    }
  });

  if (!engine::SceneLoader::LoadScene(firstScene)) {
    engine::Debug::RemoveCallback(logHook);
    std::fprintf(stderr, "player: bad package: the first scene \"%s\" did not load\n", firstScene.c_str());
    return kBadPackage;
  }

  bool timedOut = false;
  bool shotRequested = false;
  // Runs at most once, so the request after the loop does not repeat one made at --at-frame.
  auto requestShot = [&] {
    if (options.screenshot.empty() || shotRequested) return;
    fs::remove(options.screenshot, ec);  // a stale file must not pass for this run's frame
    engine::RenderSystem::Current()->RequestScreenshot(options.screenshot);
    shotRequested = true;
  };
  // The limits are tested before each step, so --frames 0 leaves at once without running a frame
  // here.
  while (!player.quitRequested()) {
    const double elapsed = player.RealTime() - start;
    if (options.frames >= 0 && frame >= options.frames) break;
    if (options.seconds >= 0 && elapsed >= options.seconds) break;
    // frame grows after the step, so the step that logged the text counts: a match at frame 10
    // with 2 frames to follow stops at 12, one full step later.
    if (matchedAt >= 0 && frame - matchedAt >= options.afterFrames) break;  // no overflow at large counts
    if (!options.untilLog.empty() && matchedAt < 0 && elapsed >= options.timeout) {
      timedOut = true;
      break;
    }
    // Counts from 0: --at-frame 5 captures the sixth step. The default -1 equals no frame.
    if (frame == options.atFrame) requestShot();
    player.Step();
    ++frame;
    // The due time is measured from the start, not from the previous frame, so one slow frame does
    // not delay the rest. At 60 fps frame 30 is due at 0.5 s; reached at 0.48 s it sleeps 0.02 s,
    // reached late it does not sleep.
    if (!options.manualClock && options.fps > 0) {
      // Pace frames like a display would, so real-time waits see a normal frame rate.
      const double due = frame / options.fps - (player.RealTime() - start);
      if (due > 0) std::this_thread::sleep_for(std::chrono::duration<double>(due));
    }
  }
  // Covers a run without --at-frame and one that ended before reaching it. The additional step
  // counts: --frames 10 with a screenshot reports 11 frames.
  if (!shotRequested && !options.screenshot.empty()) {
    requestShot();
    player.Step();  // the request is served after this frame's rendering
    ++frame;
  }
  // Read while the player is still running, so shutdown time is not part of the figure.
  const double elapsed = player.RealTime() - start;
  // Removed first, so messages logged during shutdown are neither printed nor matched.
  engine::Debug::RemoveCallback(logHook);
  player.Shutdown();
  std::printf("player: ran %d frames in %.3f s\n", frame, elapsed);

  // Comes before the time-out check: a run that timed out and also lacks its screenshot exits with
  // 5, not 4.
  if (!options.screenshot.empty()) {
    if (!fs::is_regular_file(options.screenshot, ec)) {
      std::fprintf(stderr, "player: screenshot %s was not written\n", options.screenshot.c_str());
      return kNoScreenshot;
    }
    std::printf("player: screenshot %s\n", fs::absolute(options.screenshot, ec).c_str());
  }
  // A screenshot that was asked for has been written by now, so a timed-out run still leaves a
  // picture of where it stood.
  if (timedOut) {
    std::fprintf(stderr, "player: \"%s\" not seen within %.1f s\n", options.untilLog.c_str(), options.timeout);
    return kTimedOut;
  }
  return kDone;
}

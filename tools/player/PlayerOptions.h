#pragma once
// Command line of the player: which package to run, how long, and what to capture.
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct PlayerOptions {
  std::string packageDir;
  std::string apkPath;
  std::string dataDir;
  bool manualClock = false;
  int frames = -1;      // stop after this many frames; -1: no frame limit
  double seconds = -1;  // stop after this much (real or manual) time; -1: no limit
  int width = 1080;
  int height = 2400;
  double fps = 60;         // real-clock pacing; 0 runs frames back to back
  std::string screenshot;  // PNG written at `atFrame`, or when the run ends
  int atFrame = -1;
  std::string untilLog;  // stop `afterFrames` frames after a log message holding this text
  int afterFrames = 2;
  double timeout = 60;    // with --until-log: give up after this many seconds
  bool logTimes = false;  // echo every log message with its time on stdout
  bool gizmos = false;    // run the gizmo pass: debug outlines drawn over every frame
  // Key settings of the version check, applied in order once the player exists.
  std::vector<std::pair<std::string, std::string>> versionCheckFlags;
};

struct ParsedOptions {
  std::optional<PlayerOptions> options;  // absent: usage error, see `error`
  std::string error;
  bool help = false;
};

ParsedOptions ParsePlayerOptions(const std::vector<std::string>& args);
const char* PlayerUsage();

/*
 * Turns the player's arguments into a PlayerOptions or into one error text. A single pass reads
 * the options, each value checked as it is read; rules that span several options wait until the
 * pass is over, since the order on the command line is free. The options reach the caller only
 * after every check has passed, so a partly filled set is never seen.
 */
#include "PlayerOptions.h"

#include <charconv>
#include <cmath>

#include "engine/base/OutputPath.h"

namespace {

// The whole text must be a number: "12x" stops at the x and fails, as do an empty text, a leading
// "+" or space and a value outside int. The output may be written even on failure, so callers must
// look at the result first.
bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// from_chars also accepts "inf" and "nan"; the finite test keeps them out of the time and rate
// comparisons.
bool ParseDouble(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Splits at the first "x", so "1080x2400" passes and "1x2x3" fails on the rest "2x3". Each side
// must lie in 1 to 16384.
bool ParseSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) && width > 0 && height > 0 &&
         width <= 16384 && height <= 16384;
}

}  // namespace

// Keep the exit codes in this text in step with ExitCode in the player's main, and the options
// with the parser below.
const char* PlayerUsage() {
  return "usage: player --package DIR --data DIR [--apk FILE] [--manual-clock]\n"
         "              [--frames N | --seconds S] [--size WxH] [--fps F]\n"
         "              [--screenshot FILE [--at-frame N]]\n"
         "              [--until-log TEXT [--after-frames K] [--timeout S]] [--log-times] [--gizmos]\n"
         "              [--archive-public-key HEX | --archive-public-key-file FILE]\n"
         "              [--version-document-key-file FILE]\n"
         "Runs the package's first scene. The engine log goes to stderr; the player's own lines\n"
         "(\"player: ...\") go to stdout. --gizmos draws the debug outlines (raycast targets)\n"
         "over every frame. Exit codes: 0 done, 2 usage, 3 bad package,\n"
         "4 --until-log text not seen before the time-out, 5 screenshot not written.\n";
}

ParsedOptions ParsePlayerOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  PlayerOptions options;
  // Leaves result.options absent, which is how the caller recognises a usage error.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Ends parsing at once, so later arguments are not checked, but a mistake before it is still
    // reported as an error.
    if (arg == "--help" || arg == "-h") {
      result.help = true;
      return result;
    }
    // Switches without a value must be handled before the value is fetched below; otherwise they
    // would swallow the next argument.
    if (arg == "--manual-clock") {
      options.manualClock = true;
      continue;
    }
    if (arg == "--log-times") {
      options.logTimes = true;
      continue;
    }
    if (arg == "--gizmos") {
      options.gizmos = true;
      continue;
    }
    // "--opt=VALUE" is not a form the player takes; the value may be a mistyped secret, so only
    // the option's name is shown.
    if (const auto equals = arg.find('='); arg.starts_with("--") && equals != std::string::npos)
      return fail("unknown option " + arg.substr(0, equals) + "=... (write the value after a space)");
    if (i + 1 >= args.size()) return fail(arg + " needs a value");
    // The next argument is taken as it stands, even if it starts with "--": "--package --data"
    // makes "--data" the folder name.
    const std::string& value = args[++i];
    bool ok = true;
    // A repeated option overwrites the earlier value, except the key settings, which are collected
    // in the order given.
    if (arg == "--package")
      options.packageDir = value;
    else if (arg == "--apk")
      options.apkPath = value;
    else if (arg == "--data")
      options.dataDir = value;
    else if (arg == "--frames")
      ok = ParseInt(value, options.frames) && options.frames >= 0;
    else if (arg == "--seconds")
      ok = ParseDouble(value, options.seconds) && options.seconds >= 0;
    else if (arg == "--size")
      ok = ParseSize(value, options.width, options.height);
    else if (arg == "--fps")
      ok = ParseDouble(value, options.fps) && options.fps >= 0;
    else if (arg == "--screenshot")
      options.screenshot = value;
    else if (arg == "--at-frame")
      ok = ParseInt(value, options.atFrame) && options.atFrame >= 0;
    else if (arg == "--until-log")
      ok = !(options.untilLog = value).empty();
    else if (arg == "--after-frames")
      ok = ParseInt(value, options.afterFrames) && options.afterFrames >= 0;
    else if (arg == "--archive-public-key" || arg == "--archive-public-key-file" ||
             arg == "--version-document-key-file")
      options.versionCheckFlags.emplace_back(arg, value);
    else if (arg == "--timeout")
      ok = ParseDouble(value, options.timeout) && options.timeout > 0;
    else
      return fail("unknown option " + arg);
    // The key settings leave ok true, so their values are not echoed here.
    if (!ok) return fail("bad value for " + arg + ": " + value);
  }
  if (options.packageDir.empty()) return fail("--package is required");
  if (options.dataDir.empty()) return fail("--data is required");
  // The defaults are -1 and negative values were refused above, so zero or more means the option
  // was given.
  if (options.frames >= 0 && options.seconds >= 0) return fail("--frames and --seconds exclude each other");
  if (options.atFrame >= 0 && options.screenshot.empty()) return fail("--at-frame needs --screenshot");
  // The screenshot replaces what stands at the path, so only a regular file may stand there.
  if (!options.screenshot.empty()) {
    if (const std::string problem = engine::OutputPathProblem(options.screenshot); !problem.empty())
      return fail("--screenshot: \"" + options.screenshot + "\" is " + problem +
                  "; the screenshot must be a regular file or absent");
  }
  // A log text is enough on its own, because the time-out, 60 seconds unless set, ends a run that
  // does not log it.
  if (options.frames < 0 && options.seconds < 0 && options.untilLog.empty())
    return fail("say when to stop: --frames, --seconds or --until-log");
  result.options = std::move(options);
  return result;
}

// wmark: marks PNG images with the invisible watermark, detects it in PNG and JPEG screenshots
// (one JSON line per image) and writes the carrier tile for viewing. See WmarkOptions.cpp for the
// usage text and the exit codes.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "tools/wmark/WmarkCommands.h"
#include "tools/wmark/WmarkKeys.h"
#include "tools/wmark/WmarkOptions.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const wmark::ParsedOptions parsed = wmark::ParseOptions(arguments);
  if (!parsed.options) {
    std::fprintf(stderr, "wmark: %s\n%s", parsed.error.c_str(), wmark::UsageText());
    return wmark::kBadInput;
  }
  const wmark::Options& options = *parsed.options;
  if (options.command == wmark::Command::Help) {
    std::fputs(wmark::UsageText(), stdout);
    return 0;
  }
  const engine::Result<wmark::Keys> loaded =
      wmark::LoadKeys(options, [](const char* name) { return std::getenv(name); });
  if (!loaded) {
    std::fprintf(stderr, "wmark: %s\n", loaded.error().c_str());
    return wmark::kBadInput;
  }
  try {
    switch (options.command) {
      case wmark::Command::Embed:
        return wmark::RunEmbed(options, *loaded, stdout, stderr);
      case wmark::Command::Detect:
        return wmark::RunDetect(options, *loaded, stdout, stderr);
      case wmark::Command::Tile:
        return wmark::RunTile(options, *loaded, stdout, stderr);
      case wmark::Command::Help:
        break;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wmark: %s\n", e.what());
    return wmark::kWriteFailed;
  }
  return 0;
}

#pragma once
// What goes into an application package: inputs from the command line ("<path>[=<prefix>]",
// optionally scrambled as ahead-of-time images) turned into the package's entries.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"

namespace apkpack {

struct PackInput {
  std::filesystem::path source;  // a folder (its files, recursively) or one file
  std::string prefix;            // folder below "assets/", "/"-separated; empty: "assets/" itself
  bool scramble = false;         // store the bytes with the ahead-of-time image scramble
};

struct PackEntry {
  std::string name;  // full entry name, "assets/..."; folders end with "/"
  std::filesystem::path source;
  bool directory = false;
  bool scramble = false;
};

// Parses the inputs after the output path: "[--aot-scramble] <path>[=<prefix>]" each. The
// prefix follows the last "=", so a path holding "=" needs one (an empty one means "assets/").
// An error with the reason on failure.
engine::Result<std::vector<PackInput>> ParseInputs(std::span<const std::string_view> args);

// Every entry of the package, folders included, in name order. Two inputs giving the same file
// name are an error: nothing is silently replaced.
engine::Result<std::vector<PackEntry>> CollectEntries(std::span<const PackInput> inputs);

}  // namespace apkpack

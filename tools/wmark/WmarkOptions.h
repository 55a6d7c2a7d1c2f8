#pragma once
// Command line of wmark: the command, its positional arguments and its options. Keys are never
// options: they come from the environment or from files (WmarkKeys).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace wmark {

enum class Command { Help, Embed, Detect, Tile };

struct Options {
  Command command = Command::Help;
  std::vector<std::string> positional;
  std::optional<std::uint64_t> record;
  std::uint8_t flags = 0;
  float strength = 1.0f;
  std::optional<std::string> keyFile;
  std::optional<std::string> secretFile;
  std::optional<int> threads;  // detect only; unset means every core
};

// The most threads --threads takes.
constexpr int kMaxThreads = 1024;

struct ParsedOptions {
  std::optional<Options> options;
  std::string error;  // set when options is empty
};

// argv without the program name.
ParsedOptions ParseOptions(std::span<const std::string> arguments);

const char* UsageText();

}  // namespace wmark

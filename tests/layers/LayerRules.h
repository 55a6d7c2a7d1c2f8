#pragma once
// The include rules between the source folders, and a checker that finds every quoted include
// that breaks them. The same table is drawn in docs/design.md under "Layers".
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

// The engine folders from the bottom; each may include itself and the folders before it.
inline constexpr std::string_view kEngineOrder[] = {"base",   "math",   "pool",    "scene",   "physics2d", "serialize",
                                                    "loop",   "app",    "archive", "hotload", "net",       "android",
                                                    "render", "assets", "tween",   "ui"};

// What the files of one layer may include: folder prefixes (ending in '/') or single headers.
struct LayerRule {
  std::string layer;  // a top-level folder, or "engine/<folder>"
  std::vector<std::string> allowed;
  std::string text;  // the rule as a reader states it, quoted in every failure
};

// Every rule: one per engine folder, then the system's folders. Folders without a rule (tools,
// samples, tests, bench, fuzz) may include anything.
const std::vector<LayerRule>& Rules();

struct Violation {
  std::string file;  // path from the tree's root, '/'-separated
  int line = 0;
  std::string include;  // the included path as written
  std::string rule;

  std::string Describe() const;  // "file:line: #include "x" breaks: rule"
};

// The layer a tree path belongs to ("engine/ui/widgets/Button.h" -> "engine/ui"), empty for none.
std::string LayerOf(std::string_view path);

// The rule `include` (a tree path) breaks when written in `file`, or null when it keeps to them.
const LayerRule* BrokenRule(std::string_view file, std::string_view include);

// Reads every quoted include of the checked folders (engine, watermark, core, startup, ui) under
// `root`, in path order. Includes relative to the including file are resolved first.
std::vector<Violation> CheckTree(const std::filesystem::path& root);

}  // namespace layers

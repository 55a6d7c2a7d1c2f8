/*
 * Checks which quoted includes the source folders may use, against a fixed table of layers.
 * CheckTree collects the source files, reads them line by line and turns each quoted include into
 * a path from the root; BrokenRule then finds the including file's layer and tests that path
 * against the layer's allowed list. The table is built on first use and kept for the whole run, so
 * the rule pointers handed out stay valid.
 */
#include "layers/LayerRules.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace layers {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCheckedFolders[] = {"engine", "watermark", "core", "startup", "ui"};
// Wider than the checked folders on purpose: without "tools" here, an include of "tools/x.h" in
// core/ would be read as core/tools/x.h and pass as core's own.
constexpr std::string_view kTopFolders[] = {"engine", "watermark", "core",  "startup", "ui",
                                            "tools",  "samples",   "tests", "bench",   "fuzz"};

// substr clips at the end of the text, so a text shorter than the prefix compares unequal instead
// of failing.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string_view FirstPart(std::string_view path) { return path.substr(0, path.find('/')); }

std::vector<LayerRule> BuildRules() {
  std::vector<LayerRule> rules;
  std::vector<std::string> below;
  // The list grows as the loop climbs, and each rule keeps its own copy of it so far. The folder
  // is added before its rule is made, so it may include itself and what came earlier, but nothing
  // later.
  for (std::string_view folder : kEngineOrder) {
    const std::string layer = "engine/" + std::string(folder);
    below.push_back(layer + "/");
    rules.push_back({layer, below,
                     "an engine folder includes only itself and the engine folders below it "
                     "(base, math, pool, scene, physics2d, serialize, loop, app, archive, hotload, net, android, "
                     "render, assets, tween, ui)"});
  }
  rules.push_back({"watermark",
                   {"watermark/", "engine/render/", "engine/math/", "engine/base/"},
                   "watermark/ includes only itself and the engine's render, math and base"});
  rules.push_back({"core", {"core/", "engine/"}, "core/ includes only itself and engine/"});
  rules.push_back({"startup", {"startup/", "core/", "engine/"}, "startup/ includes only itself, core/ and engine/"});
  rules.push_back({"ui",
                   {"ui/", "engine/", "core/log/TDebug.h", "core/view/UIViewBase.h", "core/view/TextButton.h",
                    "core/util/ClassBaseUtils.h", "core/util/GameTools.h"},
                   "ui/ includes only itself, engine/ and from core/ only TDebug, UIViewBase, TextButton, "
                   "ClassBaseUtils and GameTools"});
  return rules;
}

// A file directly in engine/ or in an engine folder missing from the order has no place yet:
// it may include nothing of the tree until the order names its folder.
const LayerRule kUnplacedEngineFile{
    "engine", {}, "an engine file outside the stated folder order includes nothing of the tree"};

// An entry ending in a slash allows the whole folder, any other entry just that one file. The
// slash matters: "engine/base/" does not match "engine/baseline/x.h".
bool Allows(const LayerRule& rule, std::string_view include) {
  return std::any_of(rule.allowed.begin(), rule.allowed.end(), [&](const std::string& entry) {
    return entry.ends_with('/') ? StartsWith(include, entry) : include == entry;
  });
}

std::string Normal(const fs::path& path) { return path.lexically_normal().generic_string(); }

}  // namespace

const std::vector<LayerRule>& Rules() {
  static const std::vector<LayerRule> rules = BuildRules();
  return rules;
}

std::string Violation::Describe() const {
  return file + ":" + std::to_string(line) + ": #include \"" + include + "\" breaks: " + rule;
}

// "core/log/TDebug.h" gives "core", "engine/base/A.h" gives "engine/base", and a file directly in
// engine/ gives "engine", which has no rule in the table.
std::string LayerOf(std::string_view path) {
  const std::string_view top = FirstPart(path);
  if (top != "engine") return std::string(top);
  // The min covers the bare path "engine", which has no slash to remove: taking 7 characters from
  // 6 would be undefined.
  path.remove_prefix(std::min(path.size(), top.size() + 1));
  if (path.find('/') == std::string_view::npos) return "engine";
  return "engine/" + std::string(FirstPart(path));
}

// Returns null when the include is allowed, otherwise the rule it breaks.
const LayerRule* BrokenRule(std::string_view file, std::string_view include) {
  const std::string layer = LayerOf(file);
  const auto& rules = Rules();
  const auto it = std::find_if(rules.begin(), rules.end(), [&](const LayerRule& r) { return r.layer == layer; });
  if (it != rules.end()) return Allows(*it, include) ? nullptr : &*it;
  if (FirstPart(layer) == "engine") return &kUnplacedEngineFile;
  return nullptr;  // tools, samples, tests, bench, fuzz
}

std::vector<Violation> CheckTree(const fs::path& root) {
  std::vector<fs::path> files;
  for (std::string_view folder : kCheckedFolders) {
    const fs::path dir = root / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl" || ext == ".inc"))
        files.push_back(entry.path());
    }
  }
  // Directory iteration has no fixed order, so sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());

  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Violation> found;
  for (const fs::path& path : files) {
    const std::string file = Normal(fs::relative(path, root));
    std::ifstream in(path);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch match;
      if (!std::regex_search(text, match, kInclude)) continue;
      std::string include = match[1].str();
      // A path that does not start at a top folder is relative to the including file.
      const bool fromRoot =
          std::find(std::begin(kTopFolders), std::end(kTopFolders), FirstPart(include)) != std::end(kTopFolders);
      // From engine/ui/B.cpp, "../base/A.h" becomes engine/base/A.h and "C.h" becomes
      // engine/ui/C.h. The paths are worked out as text, so the included file need not exist.
      const std::string target = fromRoot ? Normal(include) : Normal(fs::path(file).parent_path() / include);
      // The report keeps the include as written, not the resolved path, so it can be found in the
      // source line.
      if (const LayerRule* rule = BrokenRule(file, target)) found.push_back({file, line, include, rule->text});
    }
  }
  return found;
}

}  // namespace layers

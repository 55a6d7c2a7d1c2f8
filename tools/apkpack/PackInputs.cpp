#include "tools/apkpack/PackInputs.h"

#include <map>
#include <system_error>
#include <utility>

#include "engine/archive/EntryPath.h"

namespace apkpack {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAssets = "assets/";
constexpr std::string_view kScrambleFlag = "--aot-scramble";

// The prefix becomes part of entry names: it may not leave the assets folder.
bool CheckPrefix(std::string_view prefix, std::string& clean, std::string& error) {
  const engine::EntryPath checked = engine::CheckEntryName(prefix);
  if (checked.status == engine::EntryPathStatus::Refused) {
    error = "bad prefix \"" + std::string(prefix) + "\": " + checked.error;
    return false;
  }
  clean = checked.relative;  // "" for an empty or "." prefix
  return true;
}

class EntryTable {
 public:
  explicit EntryTable(std::string& error) : error_(error) {}

  void AddFolders(std::string_view folder) {
    // Every level of a folder gets its own entry, as extraction expects of archives.
    for (std::size_t at = folder.find('/'); at != std::string_view::npos; at = folder.find('/', at + 1)) {
      const std::string name(folder.substr(0, at + 1));
      entries_.try_emplace(name, PackEntry{name, {}, true, false});
    }
  }

  bool AddFile(const std::string& name, const fs::path& source, bool scramble) {
    AddFolders(std::string_view(name).substr(0, name.rfind('/') + 1));
    auto [it, added] = entries_.try_emplace(name, PackEntry{name, source, false, scramble});
    if (!added) {
      error_ = "two inputs give \"" + name + "\": " + it->second.source.string() + " and " + source.string();
      return false;
    }
    return true;
  }

  std::vector<PackEntry> Take() {
    std::vector<PackEntry> out;
    out.reserve(entries_.size());
    for (auto& [name, entry] : entries_) out.push_back(std::move(entry));
    return out;
  }

 private:
  std::map<std::string, PackEntry> entries_;  // ordered by name
  std::string& error_;
};

bool AddInput(const PackInput& input, EntryTable& table, std::string& error) {
  const std::string base = std::string(kAssets) + (input.prefix.empty() ? "" : input.prefix + "/");
  table.AddFolders(base);
  std::error_code ec;
  if (fs::is_regular_file(input.source, ec)) {
    return table.AddFile(base + input.source.filename().string(), input.source, input.scramble);
  }
  if (!fs::is_directory(input.source, ec)) {
    error = input.source.string() + " is neither a file nor a folder";
    return false;
  }
  for (fs::recursive_directory_iterator it(input.source, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string relative = it->path().lexically_relative(input.source).generic_string();
    if (it->is_directory(ec)) {
      table.AddFolders(base + relative + "/");
    } else if (it->is_regular_file(ec)) {
      if (!table.AddFile(base + relative, it->path(), input.scramble)) return false;
    }
  }
  if (ec) {
    error = "cannot read " + input.source.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<PackInput>> ParseInputs(std::span<const std::string_view> args, std::string& error) {
  std::vector<PackInput> inputs;
  bool scrambleNext = false;
  for (const std::string_view arg : args) {
    if (arg == kScrambleFlag) {
      scrambleNext = true;
      continue;
    }
    if (arg.starts_with("--")) {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
    PackInput input;
    input.scramble = std::exchange(scrambleNext, false);
    const auto equals = arg.rfind('=');
    input.source = std::string(arg.substr(0, equals));
    if (equals != std::string_view::npos && !CheckPrefix(arg.substr(equals + 1), input.prefix, error)) {
      return std::nullopt;
    }
    if (input.source.empty()) {
      error = "empty input path in \"" + std::string(arg) + "\"";
      return std::nullopt;
    }
    inputs.push_back(std::move(input));
  }
  if (scrambleNext) {
    error = std::string(kScrambleFlag) + " must be followed by an input";
    return std::nullopt;
  }
  if (inputs.empty()) {
    error = "no inputs";
    return std::nullopt;
  }
  return inputs;
}

std::optional<std::vector<PackEntry>> CollectEntries(std::span<const PackInput> inputs, std::string& error) {
  EntryTable table(error);
  for (const PackInput& input : inputs) {
    if (!AddInput(input, table, error)) return std::nullopt;
  }
  return table.Take();
}

}  // namespace apkpack

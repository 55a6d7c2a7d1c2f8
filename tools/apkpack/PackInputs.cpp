/*
 * Turns command-line words into inputs, and inputs into the sorted list of package entries.
 * ParseInputs looks at the words alone, apart from the disk; CollectEntries then walks the files
 * and puts the entries of every input into one EntryTable, which is how clashes between two inputs
 * come to light. Errors travel back as results with a text, and the first one ends the work.
 */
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

// The prefix becomes part of entry names: it may not leave the assets folder. The clean form
// is "" for an empty or "." prefix.
engine::Result<std::string> CleanPrefix(std::string_view prefix) {
  const engine::EntryPath checked = engine::CheckEntryName(prefix);
  // The refusal reason is passed on together with the prefix as typed.
  if (checked.status == engine::EntryPathStatus::Refused) {
    return engine::Error("bad prefix \"" + std::string(prefix) + "\": " + checked.error);
  }
  return checked.relative;
}

// Collects entries by full name. Folders may be added repeatedly, files once.
class EntryTable {
 public:
  // "assets/ui/icons/" adds "assets/", "assets/ui/" and "assets/ui/icons/". Text after the last
  // slash is ignored, so folder names must end with one.
  void AddFolders(std::string_view folder) {
    // Every level of a folder gets its own entry, as extraction expects of archives.
    for (std::size_t at = folder.find('/'); at != std::string_view::npos; at = folder.find('/', at + 1)) {
      const std::string name(folder.substr(0, at + 1));
      entries_.try_emplace(name, PackEntry{name, {}, true, false});
    }
  }

  engine::Status AddFile(const std::string& name, const fs::path& source, bool scramble) {
    AddFolders(std::string_view(name).substr(0, name.rfind('/') + 1));
    // On a clash try_emplace leaves the first entry in place, so the message can name both
    // sources.
    auto [it, added] = entries_.try_emplace(name, PackEntry{name, source, false, scramble});
    if (!added) {
      return engine::Error("two inputs give \"" + name + "\": " + it->second.source.string() + " and " +
                           source.string());
    }
    return {};
  }

  // Empties the entries of their contents, so call it last. A folder's name is a prefix of the
  // names inside it and sorts before them, so a folder comes out ahead of its files.
  std::vector<PackEntry> Take() {
    std::vector<PackEntry> out;
    out.reserve(entries_.size());
    for (auto& [name, entry] : entries_) out.push_back(std::move(entry));
    return out;
  }

 private:
  std::map<std::string, PackEntry> entries_;  // ordered by name
};

engine::Status AddInput(const PackInput& input, EntryTable& table) {
  const std::string base = std::string(kAssets) + (input.prefix.empty() ? "" : input.prefix + "/");
  // Added before looking at the source, so the target folder has an entry even when an input
  // folder is empty.
  table.AddFolders(base);
  std::error_code ec;
  if (fs::is_regular_file(input.source, ec)) {
    // A single file keeps just its last path part: "out/a.bin=x" becomes "assets/x/a.bin".
    return table.AddFile(base + input.source.filename().string(), input.source, input.scramble);
  }
  if (!fs::is_directory(input.source, ec))
    return engine::Error(input.source.string() + " is neither a file nor a folder");
  for (fs::recursive_directory_iterator it(input.source, ec), end; !ec && it != end; it.increment(ec)) {
    // Works on the path text and always joins with "/": "res/ui/a.png" under "res" becomes
    // "ui/a.png" on any platform.
    const std::string relative = it->path().lexically_relative(input.source).generic_string();
    if (it->is_directory(ec)) {
      table.AddFolders(base + relative + "/");
    } else if (it->is_regular_file(ec)) {
      if (engine::Status added = table.AddFile(base + relative, it->path(), input.scramble); !added) return added;
    }
  }
  // A walk that cannot start or advance ends the loop with ec set; failing here keeps a half-read
  // folder out of the package.
  if (ec) return engine::Error("cannot read " + input.source.string() + ": " + ec.message());
  return {};
}

}  // namespace

engine::Result<std::vector<PackInput>> ParseInputs(std::span<const std::string_view> args) {
  std::vector<PackInput> inputs;
  bool scrambleNext = false;
  for (const std::string_view arg : args) {
    if (arg == kScrambleFlag) {
      scrambleNext = true;
      continue;
    }
    // A path that itself begins with two dashes has to be written as "./--name".
    if (arg.starts_with("--")) return engine::Error("unknown option " + std::string(arg));
    PackInput input;
    // Takes the flag and clears it, so "--aot-scramble a b" scrambles a but not b.
    input.scramble = std::exchange(scrambleNext, false);
    // Splits at the last "=": "a=b=c" gives the path "a=b" and the prefix "c". Without one, substr
    // up to npos keeps the whole argument.
    const auto equals = arg.rfind('=');
    input.source = std::string(arg.substr(0, equals));
    if (equals != std::string_view::npos) {
      auto prefix = CleanPrefix(arg.substr(equals + 1));
      if (!prefix) return engine::Error(prefix.error());
      input.prefix = std::move(prefix).value();
    }
    if (input.source.empty()) return engine::Error("empty input path in \"" + std::string(arg) + "\"");
    inputs.push_back(std::move(input));
  }
  if (scrambleNext) return engine::Error(std::string(kScrambleFlag) + " must be followed by an input");
  if (inputs.empty()) return engine::Error("no inputs");
  return inputs;
}

engine::Result<std::vector<PackEntry>> CollectEntries(std::span<const PackInput> inputs) {
  EntryTable table;
  for (const PackInput& input : inputs) {
    if (const engine::Status added = AddInput(input, table); !added) return engine::Error(added.error());
  }
  return table.Take();
}

}  // namespace apkpack

// libFuzzer target for archive entry names and the extraction plan.
// - A checked name is either refused with a reason or a clean relative path: no empty, "." or
//   ".." level, no backslash, nothing absolute.
// - Arbitrary bytes opened as an archive, and archives built from arbitrary entry names, modes
//   and contents, extract into a folder; afterwards nothing exists outside it and no link
//   exists anywhere, whether the extraction succeeded or not.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/archive/EntryPath.h"
#include "engine/archive/ZipArchive.h"
#include "engine/archive/ZipExtract.h"
#include "engine/archive/ZipWriter.h"
#include "fuzz/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "archive fuzz check failed: %s\n", what.c_str());
  std::abort();
}

// One scratch folder per process, removed at exit.
struct Scratch {
  fuzz_support::ScratchFolder folder{"archive_fuzz"};
  const fs::path& root = folder.path();
  fs::path target() const { return root / "out"; }
  fs::path archive() const { return root / "in.zip"; }
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

void CheckName(std::string_view name) {
  const engine::EntryPath path = engine::CheckEntryName(name);
  if (path.status == engine::EntryPathStatus::Refused) {
    if (path.error.empty()) Broken("a refused name without a reason");
    return;
  }
  if (path.status == engine::EntryPathStatus::Skip) {
    if (!path.relative.empty()) Broken("a skipped name with a path");
    return;
  }
  const std::string& relative = path.relative;
  if (relative.empty() || relative.front() == '/' || relative.back() == '/') Broken("an empty or rooted path");
  if (relative.find('\\') != std::string::npos || relative.find('\0') != std::string::npos)
    Broken("a backslash or NUL kept");
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    const std::string_view level = std::string_view(relative).substr(start, end - start);
    if (level.empty() || level == "." || level == "..") Broken("a bad level kept: " + relative);
    start = end + 1;
  }
}

// After an extraction: the scratch folder holds the archive and the target, and nothing is a link.
void CheckScratch() {
  const Scratch& scratch = TheScratch();
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(scratch.root, error); !error && it != fs::end(it);
       it.increment(error)) {
    const fs::path& path = it->path();
    if (it->is_symlink()) Broken("a link was written: " + path.string());
    if (it.depth() == 0 && path != scratch.target() && path != scratch.archive())
      Broken("something was written beside the target: " + path.string());
  }
  if (error) Broken("the scratch folder cannot be walked: " + error.message());
  fs::remove_all(scratch.target(), error);
  fs::remove(scratch.archive(), error);
}

void Extract(const engine::ZipArchive& archive) {
  if (!archive) return;
  engine::ExtractOptions options;
  options.syncToDisk = false;
  options.maxTotalBytes = 1 << 20;
  const engine::ExtractResult result = engine::ExtractAll(archive, TheScratch().target(), options);
  if (!result.ok && result.error.empty()) Broken("a failed extraction without a reason");
  CheckScratch();
}

// Entries from the input: a mode byte, a name up to '\n', contents up to the next '\n'.
void ExtractBuilt(std::span<const std::uint8_t> input) {
  const Scratch& scratch = TheScratch();
  {
    engine::ZipWriter writer = engine::ZipWriter::Create(scratch.archive());
    if (!writer.isOpen()) Broken("cannot create the archive");
    std::size_t at = 0;
    auto field = [&] {
      std::size_t end = at;
      while (end < input.size() && input[end] != '\n') ++end;
      const std::string_view text(reinterpret_cast<const char*>(input.data()) + at, end - at);
      at = end < input.size() ? end + 1 : end;
      return text;
    };
    for (int entries = 0; at < input.size() && entries < 16; ++entries) {
      const std::uint8_t mode = input[at++];
      const std::string_view name = field();
      const std::string_view content = field();
      static constexpr std::uint32_t kModes[] = {
          0, S_IFREG | 0644, S_IFLNK | 0777, S_IFDIR | 0755, S_IFIFO | 0644, S_IFCHR | 0600};
      engine::ZipEntryOptions options;
      options.unixMode = kModes[mode % std::size(kModes)];
      options.compress = mode & 0x80;
      if (mode & 0x40)
        writer.AddDirectory(name);
      else
        writer.AddText(name, content, options);
    }
    if (!writer.Close()) {
      CheckScratch();
      return;
    }
  }
  Extract(engine::ZipArchive::OpenFile(scratch.archive()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> input(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      CheckName(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
      break;
    case 1:
      Extract(engine::ZipArchive::OpenView(input));
      break;
    default:
      ExtractBuilt(input);
      break;
  }
  return 0;
}

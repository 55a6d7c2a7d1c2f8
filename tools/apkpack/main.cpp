// apkpack <out.apk> <input>...: packs files as an APK-style application package, every file
// under "assets/". An input is "[--aot-scramble] <path>[=<prefix>]": a folder (all its files,
// keeping their relative names) or one file, placed under "assets/<prefix>/". With
// --aot-scramble its files are stored scrambled as the iOS road ships ahead-of-time images.
// The package appears only once complete.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/archive/ZipWriter.h"
#include "engine/base/FileRead.h"
#include "startup/modules/AotImageScramble.h"
#include "tools/apkpack/PackInputs.h"

namespace fs = std::filesystem;

namespace {

bool AddScrambled(engine::ZipWriter& writer, const apkpack::PackEntry& entry) {
  const engine::FileRead read = engine::ReadWholeFile(entry.source);
  if (!read) {
    std::fprintf(stderr, "apkpack: cannot read %s\n", entry.source.c_str());
    return false;
  }
  std::vector<std::uint8_t> bytes(read.bytes.begin(), read.bytes.end());
  ToggleAotScramble(bytes);
  return writer.AddBytes(entry.name, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: apkpack <out.apk> [--aot-scramble] <path>[=<prefix>] ...\n");
    return 2;
  }
  const fs::path out = argv[1];
  const std::vector<std::string_view> args(argv + 2, argv + argc);
  const auto inputs = apkpack::ParseInputs(args);
  if (!inputs) {
    std::fprintf(stderr, "apkpack: %s\n", inputs.error().c_str());
    return 2;
  }
  const auto entries = apkpack::CollectEntries(*inputs);
  if (!entries) {
    std::fprintf(stderr, "apkpack: %s\n", entries.error().c_str());
    return 1;
  }
  std::error_code ec;
  if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
  engine::ZipWriter writer = engine::ZipWriter::Create(out);
  bool ok = writer.isOpen();
  for (const apkpack::PackEntry& entry : *entries) {
    if (!ok) break;
    if (entry.directory) {
      ok = writer.AddDirectory(entry.name);
    } else {
      ok = entry.scramble ? AddScrambled(writer, entry) : writer.AddFile(entry.name, entry.source);
    }
  }
  if (!ok || !writer.Close()) {
    if (!writer.error().empty()) std::fprintf(stderr, "apkpack: %s\n", writer.error().c_str());
    return 1;
  }
  return 0;
}

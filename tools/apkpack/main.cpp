// apkpack <out.apk> <folder>: packs a folder as an APK-style application package, every file
// under "assets/" (in name order, so the same folder always gives the same package). The
// package appears only once complete.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/archive/ZipWriter.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: apkpack <out.apk> <folder>\n");
    return 2;
  }
  const fs::path out = argv[1];
  const fs::path folder = argv[2];
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    std::fprintf(stderr, "apkpack: %s is not a folder\n", folder.c_str());
    return 1;
  }
  struct Item {
    std::string name;
    fs::path source;
    bool directory;
  };
  std::vector<Item> items;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string relative = it->path().lexically_relative(folder).generic_string();
    if (it->is_directory()) {
      items.push_back({"assets/" + relative + "/", {}, true});
    } else if (it->is_regular_file()) {
      items.push_back({"assets/" + relative, it->path(), false});
    }
  }
  if (ec) {
    std::fprintf(stderr, "apkpack: cannot read %s: %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.name < b.name; });
  fs::create_directories(out.parent_path(), ec);
  engine::ZipWriter writer = engine::ZipWriter::Create(out);
  bool ok = writer.isOpen() && writer.AddDirectory("assets/");
  for (const Item& item : items) {
    if (!ok) break;
    ok = item.directory ? writer.AddDirectory(item.name) : writer.AddFile(item.name, item.source);
  }
  if (!ok || !writer.Close()) {
    std::fprintf(stderr, "apkpack: %s\n", writer.error().c_str());
    return 1;
  }
  return 0;
}

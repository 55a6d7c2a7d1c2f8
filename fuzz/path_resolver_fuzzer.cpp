// libFuzzer target for the version service's path resolver: arbitrary request paths against a
// small published tree that has a file outside it, links leading in and out, and a FIFO.
// Whatever the path, the answer is one of 200, 400, 403 or 404, and a 200 is always a regular
// file inside the tree.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz/support/ScratchFolder.h"
#include "tools/version-service/StaticTree.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "path resolver fuzz check failed: %s\n", what.c_str());
  std::abort();
}

void Write(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

struct Tree {
  fuzz_support::ScratchFolder folder{"resolver_fuzz"};
  const fs::path& scratch = folder.path();
  std::optional<version_service::StaticTree> tree;  // set once the scratch tree is made
  ino_t secretInode = 0;

  Tree() {
    const fs::path root = scratch / "published";
    fs::create_directories(root / "1.2");
    Write(root / "AppInfo.html", "document");
    Write(root / "1.2" / "ll.lib", "archive");
    Write(scratch / "secret", "outside");
    fs::create_symlink("../secret", root / "out");
    fs::create_symlink("..", root / "1.2" / "up");
    fs::create_symlink("1.2/ll.lib", root / "inside");
    mkfifo((root / "pipe").c_str(), 0600);
    struct stat info {};
    stat((scratch / "secret").c_str(), &info);
    secretInode = info.st_ino;
    auto opened = version_service::StaticTree::Open(root);
    if (!opened) Broken("cannot open the tree: " + opened.error());
    tree.emplace(std::move(opened).value());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Tree tree;
  const std::string_view path(reinterpret_cast<const char*>(data), size);
  const version_service::Lookup lookup = tree.tree->Resolve(path);
  switch (lookup.status) {
    case 200: {
      if (!lookup.file) Broken("a 200 without a file");
      struct stat info {};
      if (::fstat(lookup.file.fd(), &info) != 0 || !S_ISREG(info.st_mode)) Broken("a 200 that is not a regular file");
      if (info.st_ino == tree.secretInode) Broken("a 200 for the file outside the tree");
      if (static_cast<std::uint64_t>(info.st_size) != lookup.size) Broken("a 200 with the wrong size");
      break;
    }
    case 400:
    case 403:
    case 404:
      if (lookup.file) Broken("a refusal that holds a file");
      break;
    default:
      Broken("an unexpected status " + std::to_string(lookup.status));
  }
  return 0;
}

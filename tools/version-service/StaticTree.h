#pragma once
// The published tree the version service serves: maps a request path onto a regular file under
// the root, refusing everything that could reach outside it (dot segments, backslashes, NUL
// bytes, links that lead out) and everything that is not a regular file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace version_service {

// An open file descriptor, closed with its owner.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  int fd() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

struct Lookup {
  int status = 404;  // 200, 400 (malformed path), 403 (leads outside the root) or 404
  FileHandle file;   // open for reading when status is 200
  std::uint64_t size = 0;
};

class StaticTree {
 public:
  // An error when `root` is not an existing folder.
  static engine::Result<StaticTree> Open(const std::filesystem::path& root);

  // `requestPath` is the decoded path of the request, without its query.
  Lookup Resolve(std::string_view requestPath) const;

  const std::filesystem::path& root() const { return root_; }

 private:
  explicit StaticTree(std::filesystem::path root) : root_(std::move(root)) {}
  std::filesystem::path root_;  // canonical
};

}  // namespace version_service

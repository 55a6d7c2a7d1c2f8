#include "StaticTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace fs = std::filesystem;

namespace version_service {

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

engine::Result<StaticTree> StaticTree::Open(const fs::path& root) {
  std::error_code ec;
  fs::path canonical = fs::canonical(root, ec);
  if (ec || !fs::is_directory(canonical, ec)) return engine::Error(root.string() + " is not a folder");
  return StaticTree(std::move(canonical));
}

namespace {

// The path's segments joined under nothing, or nothing when a segment is unsafe. Empty
// segments ("//") are skipped as web servers do.
std::optional<fs::path> RelativePath(std::string_view requestPath) {
  if (requestPath.empty() || requestPath.front() != '/') return std::nullopt;
  if (requestPath.find('\0') != std::string_view::npos || requestPath.find('\\') != std::string_view::npos) {
    return std::nullopt;
  }
  fs::path relative;
  std::size_t start = 1;
  while (start <= requestPath.size()) {
    std::size_t end = requestPath.find('/', start);
    if (end == std::string_view::npos) end = requestPath.size();
    const std::string_view segment = requestPath.substr(start, end - start);
    if (segment == "." || segment == "..") return std::nullopt;
    if (!segment.empty()) relative /= fs::path(std::string(segment));
    start = end + 1;
  }
  return relative;
}

bool IsInside(const fs::path& candidate, const fs::path& root) {
  const std::string& c = candidate.native();
  const std::string& r = root.native();
  if (r == "/") return true;
  return c.size() > r.size() && c.compare(0, r.size(), r) == 0 && c[r.size()] == '/';
}

}  // namespace

Lookup StaticTree::Resolve(std::string_view requestPath) const {
  Lookup lookup;
  const std::optional<fs::path> relative = RelativePath(requestPath);
  if (!relative) {
    lookup.status = 400;
    return lookup;
  }
  if (relative->empty()) return lookup;  // the root itself: no listings
  std::error_code ec;
  // Links are followed only while they stay inside the root.
  const fs::path target = fs::canonical(root_ / *relative, ec);
  if (ec) return lookup;
  if (!IsInside(target, root_)) {
    lookup.status = 403;
    return lookup;
  }
  // O_NONBLOCK: opening a FIFO must not hang the worker; O_NOFOLLOW: the canonical path has no
  // link left, so one appearing now is a swap under our feet.
  FileHandle file(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!file) return lookup;
  // A folder on the way swapped for a link after the check above would still lead out: what
  // counts is where the open file really is.
  const fs::path opened = fs::read_symlink("/proc/self/fd/" + std::to_string(file.fd()), ec);
  if (ec || !IsInside(opened, root_)) {
    lookup.status = 403;
    return lookup;
  }
  struct stat info {};
  if (::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode)) return lookup;
  lookup.status = 200;
  lookup.file = std::move(file);
  lookup.size = static_cast<std::uint64_t>(info.st_size);
  return lookup;
}

}  // namespace version_service

#include "engine/base/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string.h>  // explicit_bzero: key files are read with this, too
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

FileRead Failure(FileReadStatus status, std::string reason) {
  FileRead read;
  read.status = status;
  read.reason = std::move(reason);
  return read;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileRead ReadWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
  // O_NONBLOCK: opening a FIFO without a writer must not wait; the type check below refuses it.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.fd() < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return Failure(FileReadStatus::Missing, "no such file");
    return Failure(FileReadStatus::Failed, std::strerror(error));
  }
  struct stat info {};
  if (::fstat(file.fd(), &info) != 0) return Failure(FileReadStatus::Failed, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return Failure(FileReadStatus::NotRegular, "not a regular file");
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return Failure(FileReadStatus::TooLarge, "too large");
  const int flags = ::fcntl(file.fd(), F_GETFL);
  if (flags < 0 || ::fcntl(file.fd(), F_SETFL, flags & ~O_NONBLOCK) != 0)
    return Failure(FileReadStatus::Failed, std::strerror(errno));

  // Read straight into the result, one byte past the expected size so that the end is seen; the
  // file may grow while it is read, and the bound holds for what is read, too.
  FileRead read;
  const std::uint64_t limit = maxBytes == UINT64_MAX ? maxBytes : maxBytes + 1;
  read.bytes.resize(
      static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(info.st_size) + 1, limit)));
  std::size_t used = 0;
  for (;;) {
    if (used == read.bytes.size()) {
      if (used >= limit) {
        explicit_bzero(read.bytes.data(), read.bytes.size());
        return Failure(FileReadStatus::TooLarge, "too large");
      }
      read.bytes.resize(
          static_cast<std::size_t>(std::min<std::uint64_t>(used + std::max<std::size_t>(used, 65536), limit)));
    }
    const ssize_t got = ::read(file.fd(), read.bytes.data() + used, read.bytes.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      explicit_bzero(read.bytes.data(), read.bytes.size());
      return Failure(FileReadStatus::Failed, std::strerror(error));
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  read.bytes.resize(used);
  read.status = FileReadStatus::Ok;
  return read;
}

}  // namespace engine

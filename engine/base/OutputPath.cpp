#include "engine/base/OutputPath.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::string OutputPathProblem(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    // Absent is fine; a missing folder on the way is the writer's own error to report.
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return std::strerror(errno);
  }
  if (S_ISREG(info.st_mode)) return {};
  if (S_ISDIR(info.st_mode)) return "a folder";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
  if (S_ISFIFO(info.st_mode)) return "a FIFO";
  if (S_ISSOCK(info.st_mode)) return "a socket";
  return "not a regular file";
}

}  // namespace engine

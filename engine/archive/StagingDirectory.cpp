/*
 * Builds a folder's new content beside it and then renames it into place. Create makes the parent
 * folders, clears leftovers by name prefix and makes a uniquely named folder; the caller fills
 * path() and calls Commit. The committed_ flag tracks ownership of the folder on disk: while it is
 * false the destructor deletes the folder, so staged files are also removed after a failed Commit.
 */
#include "engine/archive/StagingDirectory.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string ErrnoText(int code) { return std::generic_category().message(code); }

}  // namespace

// For the target /data/out this gives ".out.extract-", to which mkdtemp adds six characters.
// Sharing the target's parent lets rename move the folder without crossing file systems.
std::string StagingPrefix(const fs::path& target) { return "." + target.filename().string() + ".extract-"; }

bool SyncDirectory(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

StagingDirectory::StagingDirectory(fs::path path, fs::path target)
    : path_(std::move(path)), target_(std::move(target)) {}

// Create has to move the object into its Result, and the source's destructor then runs. The flag
// keeps it from deleting the new folder, since a moved-from path need not be empty.
StagingDirectory::StagingDirectory(StagingDirectory&& other) noexcept
    : path_(std::move(other.path_)), target_(std::move(other.target_)), committed_(other.committed_) {
  other.committed_ = true;  // the moved-from object owns nothing
}

StagingDirectory::~StagingDirectory() {
  if (committed_ || path_.empty()) return;
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

Result<StagingDirectory> StagingDirectory::Create(const fs::path& target) {
  const fs::path parent = target.parent_path();
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (ec) {
    return Error("Cannot create folder " + parent.string() + ": " + ec.message());
  }
  // A killed run leaves its staging folder behind; it was never visible as the target.
  const std::string prefix = StagingPrefix(target);
  std::vector<fs::path> stale;
  // Collected first and deleted afterwards, because it is unspecified whether a directory iterator
  // still reports entries removed during the walk.
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().starts_with(prefix)) stale.push_back(it->path());
  }
  for (const fs::path& old : stale) {
    std::error_code ignored;
    fs::remove_all(old, ignored);
  }
  std::string pattern = (parent / (prefix + "XXXXXX")).string();
  // mkdtemp overwrites the X's in place, so pattern then holds the real folder name.
  if (::mkdtemp(pattern.data()) == nullptr) {
    return Error("Cannot create a temporary folder in " + parent.string() + ": " + ErrnoText(errno));
  }
  return StagingDirectory(fs::path(pattern), target);
}

Status StagingDirectory::Commit(bool sync) {
  if (committed_) {
    return Error("Staging folder already committed");
  }
  const fs::path parent = target_.parent_path();
  // The first try assumes there is no target; RENAME_NOREPLACE fails with EEXIST instead of
  // overwriting one.
  if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno == EEXIST) {
      // Swap in one step: at no moment is there no target, or a partial one.
      if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) != 0) {
        return Error("Cannot replace " + target_.string() + ": " + ErrnoText(errno));
      }
    } else if (errno == EINVAL || errno == ENOSYS) {
      // File systems without renameat2 flags: move the old folder aside first.
      const fs::path aside = path_.string() + ".old";
      std::error_code ec;
      // symlink_status does not follow links, so a dangling link at the target still counts and is
      // moved aside.
      const bool hadTarget = fs::exists(fs::symlink_status(target_, ec));
      if (hadTarget && ::rename(target_.c_str(), aside.c_str()) != 0) {
        return Error("Cannot move " + target_.string() + " aside: " + ErrnoText(errno));
      }
      if (::rename(path_.c_str(), target_.c_str()) != 0) {
        // Saved before the roll-back rename, which may change errno.
        const int code = errno;
        if (hadTarget) ::rename(aside.c_str(), target_.c_str());
        return Error("Cannot move the extracted folder into place at " + target_.string() + ": " + ErrnoText(code));
      }
      committed_ = true;
      if (hadTarget) fs::remove_all(aside, ec);
      if (sync) SyncDirectory(parent);
      return {};
    } else {
      return Error("Cannot move the extracted folder into place at " + target_.string() + ": " + ErrnoText(errno));
    }
  }
  // Set before the clean-up: the target now holds the new content, and a second Commit is refused.
  committed_ = true;
  if (sync) SyncDirectory(parent);
  // After an exchange the staging path holds the old content (nothing when there was none).
  std::error_code ignored;
  fs::remove_all(path_, ignored);
  return {};
}

}  // namespace engine

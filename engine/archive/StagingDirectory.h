#pragma once
// A temporary folder beside a target folder, filled first and then swapped into the target's
// place in one step, so readers see either the old folder or the complete new one.
// Dropped without Commit, it removes itself.
#include <filesystem>
#include <string>

#include "engine/base/Result.h"

namespace engine {

class StagingDirectory {
 public:
  // Creates ".<target name>.extract-XXXXXX" beside `target` (creating the target's parent
  // folders), after removing stale ones left by a run that was killed.
  static Result<StagingDirectory> Create(const std::filesystem::path& target);

  ~StagingDirectory();
  StagingDirectory(StagingDirectory&& other) noexcept;
  StagingDirectory& operator=(StagingDirectory&&) = delete;
  StagingDirectory(const StagingDirectory&) = delete;
  StagingDirectory& operator=(const StagingDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& target() const { return target_; }

  // Puts the staged folder in the target's place, replacing any existing target, and removes
  // the old content. With `sync`, the parent folder's change is flushed to disk as well.
  Status Commit(bool sync);

 private:
  StagingDirectory(std::filesystem::path path, std::filesystem::path target);

  std::filesystem::path path_;
  std::filesystem::path target_;
  bool committed_ = false;
};

// Prefix of staging folders for `target` (exposed for tests and clean-up tools).
std::string StagingPrefix(const std::filesystem::path& target);

// fsync of a folder, so entries created or renamed in it survive a power cut.
bool SyncDirectory(const std::filesystem::path& folder);

}  // namespace engine

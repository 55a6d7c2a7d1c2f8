#pragma once
// Verifies a staged module archive and unpacks it into its version's folder on a worker thread,
// so the frame loop keeps drawing the loading window meanwhile. The job touches no engine
// object: everything it needs that belongs to the player (keys, folders, the seal) is taken on
// the main thread when it starts, and the frame loop reads its progress and result.
//
// Unpacking is the atomic extraction of FileBaseUtils: a failure or a kill at any point leaves
// the version's folder as it was. The staged file is removed when the job ends, whatever its
// outcome. Dropping the job waits for the worker to finish.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "startup/modules/ModuleList.h"
#include "startup/version/ArchiveSeal.h"
#include "startup/version/VersionCheckSettings.h"

class ArchiveInstall {
 public:
  enum class Step { Verify, Unpack, Done };

  struct Job {
    std::string stagedPath;    // the downloaded archive
    std::string moduleFolder;  // the version's folder it is unpacked into
    std::string version;       // the logic version in its text form, as the seal names it
    ArchiveSeal seal;
    Key32 publicKey{};
    // The SHA-256 computed while the archive arrived; without it the staged file is hashed.
    std::optional<std::string> streamedDigest;
    // Files of the folder read back once it is in place, so the hand-over has their bytes
    // without reading them in a frame.
    std::vector<std::string> moduleNames;
  };

  explicit ArchiveInstall(Job job);
  ~ArchiveInstall();
  ArchiveInstall(const ArchiveInstall&) = delete;
  ArchiveInstall& operator=(const ArchiveInstall&) = delete;

  bool isDone() const { return done_.load(std::memory_order_acquire); }
  Step step() const { return step_.load(std::memory_order_acquire); }
  // How far the current step is, 0 to 1.
  float stepProgress() const;
  // Meaningful once done: true when the archive was verified and unpacked; otherwise why not.
  bool succeeded() const { return isDone() && error_.empty(); }
  const std::string& error() const { return error_; }
  // Once succeeded: the bytes of the job's module files in their order (empty for a file that
  // could not be read), each paired with an empty second part as the hand-over takes them.
  ModuleList TakeModules();

 private:
  void Run();
  std::string Verify();
  std::string Unpack();
  void ReadModules();

  Job job_;
  std::uint64_t archiveBytes_ = 0;
  std::atomic<Step> step_{Step::Verify};
  std::atomic<std::uint64_t> stepBytes_{0};
  std::atomic<bool> done_{false};
  std::string error_;   // written by the worker before done_ is set
  ModuleList modules_;  // likewise
  std::thread worker_;
};

#pragma once
// Safe, atomic extraction of a whole archive into a folder.
//
// Every entry name is checked before anything is written: absolute or drive-rooted names,
// ".." levels, invalid UTF-8, NUL bytes, links and device entries are refused, so nothing outside the
// target is ever written. Entries go into a staging folder beside the target through a
// fixed buffer; only when all are written, flushed and closed does the staging folder take
// the target's place in one rename. A failure, or a kill, leaves the previous target as it was.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/archive/ZipArchive.h"

namespace engine {

struct ExtractOptions {
  // Copy buffer per entry; the whole extraction holds no more than this plus libzip's state.
  std::size_t bufferSize = 2048;
  // fsync files and folders before the swap, so the new folder is complete after a power cut.
  // A file's data is handed to the disk in steps while it is written, so each fsync waits only
  // for the last of it.
  bool syncToDisk = true;
  // Keep the target's files that the archive does not hold (entries overwrite files of the same
  // name); otherwise the target becomes exactly the archive's content. Kept files are hard
  // links in the staging folder (copies where links are not possible), never written through.
  bool keepExistingFiles = false;
  // Stops archives that inflate without bound; 0 means no limit.
  std::uint64_t maxTotalBytes = 0;
  // Stops archives that inflate far past their own size: the content may be at most this many
  // times the entries' compressed bytes (at least 64 KiB in all); 0 means no limit.
  std::uint64_t maxExpansionRatio = 0;
  // When set, counts the bytes written so far, for another thread to show progress.
  std::atomic<std::uint64_t>* bytesWrittenSoFar = nullptr;
  // Test hook: writing the entry at this position (archive order) fails after its first
  // chunk, as a full disk would.
  std::optional<std::size_t> simulateWriteFailureAtEntry;
};

struct ExtractResult {
  bool ok = false;
  std::string error;
  std::size_t filesWritten = 0;
  std::size_t directoriesCreated = 0;
  std::uint64_t bytesWritten = 0;

  explicit operator bool() const { return ok; }
};

ExtractResult ExtractAll(const ZipArchive& archive, const std::filesystem::path& targetDir,
                         const ExtractOptions& options = {});

}  // namespace engine

/*
 * Unpacks a whole archive in three stages: plan, write, commit. ExtractAll first has Plan accept
 * or refuse the archive as a whole, so a refused one leaves the disk untouched. The accepted
 * entries are then written into a staging folder, seeded with the target's current content when
 * existing files are kept, and Commit comes last. Extraction carries the state of the write stage,
 * with totals and error text kept in the caller's ExtractResult. System calls report through
 * errno, so a message has to be built before another call can overwrite it.
 */
#include "engine/archive/ZipExtract.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <system_error>
#include <vector>

#include "engine/archive/EntryPath.h"
#include "engine/archive/StagingDirectory.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string ErrnoText(int code) { return std::generic_category().message(code); }

std::string Quote(const ZipEntry& entry) {
  return "entry \"" + entry.name + "\" (#" + std::to_string(entry.index) + ")";
}

// Dirty data past this much is handed to the disk while the rest of the entry is still being
// written, so the fsync that closes a file waits only for the tail.
constexpr std::uint64_t kWritebackBytes = 2 << 20;

// Owns the descriptor of one file being written. The caller checks isOpen after construction and
// calls Close at the end; the destructor only releases the descriptor on paths that gave up
// earlier.
class OutputFile {
 public:
  // Always a new file: a name already in the staging folder may be a hard link to the live
  // target's file (or a link), which must never be written through.
  OutputFile(const fs::path& path, bool writeBehind) : writeBehind_(writeBehind) {
    // ENOENT just means the name was free. On another failure, such as a folder at this name, fd_
    // stays -1 and errno still holds the reason for the caller's message.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return;
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  }
  ~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }

  bool WriteAll(std::span<const std::uint8_t> data) {
    // write may take only part of the data, so the loop goes on with the rest.
    while (!data.empty()) {
      const ssize_t wrote = ::write(fd_, data.data(), data.size());
      if (wrote < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      data = data.subspan(static_cast<std::size_t>(wrote));
      written_ += static_cast<std::uint64_t>(wrote);
    }
    // With 2048-byte chunks this is reached on every 1024th call, as 1024 * 2048 = 2097152 =
    // kWritebackBytes. handedToDisk_ then moves up, so the next range starts where this one ended.
    if (writeBehind_ && written_ - handedToDisk_ >= kWritebackBytes) {
      // Starts the writeback only; durability still comes from the fsync in Close, so a
      // failure here changes nothing and is left to it.
      ::sync_file_range(fd_, static_cast<off_t>(handedToDisk_), static_cast<off_t>(written_ - handedToDisk_),
                        SYNC_FILE_RANGE_WRITE);
      handedToDisk_ = written_;
    }
    return true;
  }

  // close() reports deferred write errors (NFS, quotas), so it is checked, not left to the destructor.
  bool Close(bool sync) {
    // The descriptor is closed even when fsync failed, and close may change errno, so the fsync
    // code is saved and put back for the caller. Setting fd_ to -1 keeps the destructor from
    // closing a number that may have been reused.
    const bool synced = !sync || ::fsync(fd_) == 0;
    const int code = synced ? 0 : errno;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced) errno = code;
    return synced && closed;
  }

 private:
  int fd_ = -1;
  bool writeBehind_;
  std::uint64_t written_ = 0;
  std::uint64_t handedToDisk_ = 0;
};

// Mirrors `from` into the empty folder `to`: folders are made, files hard-linked (copied when
// the file system refuses links), symbolic links recreated as links; nothing is followed.
Status CloneTree(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  const auto rootStatus = fs::symlink_status(from, ec);
  if (ec || !fs::exists(rootStatus)) return {};  // no previous content
  if (!fs::is_directory(rootStatus)) {
    return Error(from.string() + " is not a folder");
  }
  for (fs::recursive_directory_iterator it(from, fs::directory_options::none, ec), end; it != end; it.increment(ec)) {
    if (ec) break;
    // For from = /t and an item /t/a/b the relative part is a/b, giving to/a/b. The iterator
    // yields a folder before its content, so the parent is already there.
    const fs::path destination = to / it->path().lexically_relative(from);
    const auto status = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_directory(status)) {
      if (::mkdir(destination.c_str(), 0755) != 0) ec.assign(errno, std::generic_category());
    } else if (fs::is_symlink(status)) {
      fs::copy_symlink(it->path(), destination, ec);
    } else if (fs::is_regular_file(status)) {
      if (::link(it->path().c_str(), destination.c_str()) != 0) fs::copy_file(it->path(), destination, ec);
    }
    if (ec) {
      return Error("Cannot keep " + it->path().string() + ": " + ec.message());
    }
  }
  // A failed construction or increment turns the iterator into the end iterator, so the loop can
  // finish without reaching its own checks; that error is picked up here.
  if (ec) {
    return Error("Cannot read " + from.string() + ": " + ec.message());
  }
  return {};
}

// An entry that passed the checks. Files are placed by `relative`, the path CheckEntryName gave;
// entry.name serves only messages from here on.
struct PlannedEntry {
  ZipEntry entry;
  std::string relative;
  bool directory = false;
};

struct ExtractionPlan {
  std::vector<PlannedEntry> entries;
  std::uint64_t limit = 0;  // the content limit the writes are held to; 0 means none
};

constexpr std::uint64_t kMinExpansionAllowance = 64 * 1024;

// The most content the options allow for `compressed` bytes of entries; 0 means no limit.
std::uint64_t ContentLimit(const ExtractOptions& options, std::uint64_t compressed) {
  std::uint64_t limit = options.maxTotalBytes;
  if (options.maxExpansionRatio != 0) {
    // With a ratio of 100 and 10 compressed bytes, 65536 / 100 + 1 = 656 becomes the base and
    // byRatio is 65600. Without the + 1 the division would round down to 655 and allow 65500, less
    // than the 64 KiB floor; it also keeps the base above zero for ratios over 65536.
    const std::uint64_t base = std::max(compressed, kMinExpansionAllowance / options.maxExpansionRatio + 1);
    // The product is capped at UINT64_MAX instead of wrapping round to a small limit.
    const std::uint64_t byRatio =
        base > UINT64_MAX / options.maxExpansionRatio ? UINT64_MAX : base * options.maxExpansionRatio;
    limit = limit == 0 ? byRatio : std::min(limit, byRatio);
  }
  return limit;
}

// Checks every entry before the first byte is written, so a hostile archive is refused whole.
Result<ExtractionPlan> Plan(const ZipArchive& archive, const ExtractOptions& options) {
  ExtractionPlan plan;
  const std::size_t count = archive.entryCount();
  // Sums of the sizes the archive records. They are only claims, so WriteFile counts the real
  // bytes against plan.limit again.
  std::uint64_t total = 0;
  std::uint64_t compressed = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto entry = archive.Entry(i);
    if (!entry) {
      return Error("Cannot read archive entry #" + std::to_string(i));
    }
    if (entry->nameHasNul) {
      return Error("Refused " + Quote(*entry) + ": name holds a NUL byte");
    }
    if (entry->kind == ZipEntryKind::Symlink) {
      return Error("Refused " + Quote(*entry) + ": symbolic link");
    }
    if (entry->kind == ZipEntryKind::Special) {
      return Error("Refused " + Quote(*entry) + ": not a regular file or folder");
    }
    const EntryPath path = CheckEntryName(entry->name);
    if (path.status == EntryPathStatus::Refused) {
      return Error("Refused " + Quote(*entry) + ": " + path.error);
    }
    if (path.status == EntryPathStatus::Skip) continue;
    const bool directory = entry->isDirectory() || path.endsWithSeparator;
    total += directory ? 0 : entry->size;
    compressed += directory ? 0 : entry->compressedSize;
    if (options.maxTotalBytes != 0 && total > options.maxTotalBytes) {
      return Error("Archive content exceeds the limit of " + std::to_string(options.maxTotalBytes) + " bytes");
    }
    plan.entries.push_back({*entry, path.relative, directory});
  }
  plan.limit = ContentLimit(options, compressed);
  // The loop has already enforced maxTotalBytes, so only the ratio can be exceeded here, as the
  // message says.
  if (plan.limit != 0 && total > plan.limit) {
    return Error("Archive content of " + std::to_string(total) + " bytes exceeds " +
                 std::to_string(options.maxExpansionRatio) + " times its compressed size");
  }
  return plan;
}

// Writes a plan into the staging folder, in archive order. Run stops at the first failure, and the
// step that failed has set result_.error.
class Extraction {
 public:
  Extraction(const ZipArchive& archive, const ExtractOptions& options, std::uint64_t limit, const fs::path& root,
             ExtractResult& result)
      : archive_(archive),
        options_(options),
        limit_(limit),
        root_(root),
        result_(result),
        buffer_(options.bufferSize) {}

  bool Run(const std::vector<PlannedEntry>& plan) {
    for (const PlannedEntry& item : plan) {
      const fs::path path = root_ / fs::path(item.relative);
      if (item.directory) {
        if (!MakeFolders(path, item)) return false;
        continue;
      }
      if (!MakeFolders(path.parent_path(), item) || !WriteFile(path, item)) return false;
    }
    return !options_.syncToDisk || SyncFolders();
  }

 private:
  bool MakeFolders(const fs::path& folder, const PlannedEntry& item) {
    // Collect the levels that do not exist yet so each new folder is counted and synced once.
    std::vector<fs::path> missing;
    // Walks up from `folder` until it meets root_ or an existing folder. For root_/a/b/c with only
    // a present, missing holds a/b/c and a/b, and is created in reverse, parents first.
    for (fs::path at = folder; at != root_ && !at.empty(); at = at.parent_path()) {
      std::error_code ec;
      // symlink_status does not follow links, so a link kept from the old target is not taken for
      // a folder. It stops the entry instead of leading the write out of the staging folder.
      const auto status = fs::symlink_status(at, ec);
      if (fs::is_directory(status)) break;
      if (fs::exists(status)) {
        result_.error = "Cannot extract " + Quote(item.entry) + ": " + at.lexically_relative(root_).string() +
                        " is a file in the archive";
        return false;
      }
      missing.push_back(at);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
      if (::mkdir(it->c_str(), 0755) != 0) {
        result_.error = "Cannot create folder for " + Quote(item.entry) + ": " + ErrnoText(errno);
        return false;
      }
      ++result_.directoriesCreated;
      created_.insert(*it);
    }
    return true;
  }

  bool WriteFile(const fs::path& path, const PlannedEntry& item) {
    OutputFile file(path, options_.syncToDisk);
    if (!file.isOpen()) {
      result_.error = "Cannot create file for " + Quote(item.entry) + ": " + ErrnoText(errno);
      return false;
    }
    // An empty optional equals no index, so the hook is off by default.
    const bool failHere = options_.simulateWriteFailureAtEntry == item.entry.index;
    std::string writeError;
    std::uint64_t written = 0;
    const Status streamed = archive_.StreamEntry(item.entry.index, buffer_, [&](std::span<const std::uint8_t> chunk) {
      // The check comes before the write, so the excess never reaches the file. With a limit of
      // 65600, 64000 bytes already written and a chunk of 2048 make 66048, and the entry stops.
      if (limit_ != 0 && result_.bytesWritten + written + chunk.size() > limit_) {
        writeError = "holds more data than recorded, over the limit of " + std::to_string(limit_) + " bytes";
        return false;
      }
      if (!file.WriteAll(chunk)) {
        writeError = "write failed: " + ErrnoText(errno);
        return false;
      }
      written += chunk.size();
      if (options_.bytesWrittenSoFar) {
        options_.bytesWrittenSoFar->store(result_.bytesWritten + written, std::memory_order_relaxed);
      }
      if (failHere) {
        writeError = "write failed: simulated failure";
        return false;
      }
      return true;
    });
    // When the sink stops the stream, its own reason takes precedence over the general "stopped";
    // an empty writeError means that StreamEntry itself failed.
    if (!streamed) {
      result_.error =
          "Cannot extract " + Quote(item.entry) + ": " + (writeError.empty() ? streamed.error() : writeError);
      return false;
    }
    if (failHere) {  // an empty entry never reached the sink
      result_.error = "Cannot extract " + Quote(item.entry) + ": write failed: simulated failure";
      return false;
    }
    if (!file.Close(options_.syncToDisk)) {
      result_.error = "Cannot finish file for " + Quote(item.entry) + ": " + ErrnoText(errno);
      return false;
    }
    ++result_.filesWritten;
    result_.bytesWritten += written;
    // The new name is recorded in the parent folder, which may have existed before, so that folder
    // needs flushing as well. The set keeps each folder once.
    created_.insert(path.parent_path());
    return true;
  }

  bool SyncFolders() {
    // Added by hand because MakeFolders stops below the root and never records it.
    created_.insert(root_);
    for (const fs::path& folder : created_) {
      if (!SyncDirectory(folder)) {
        result_.error = "Cannot flush folder " + folder.string() + ": " + ErrnoText(errno);
        return false;
      }
    }
    return true;
  }

  const ZipArchive& archive_;
  const ExtractOptions& options_;
  std::uint64_t limit_;
  const fs::path& root_;
  ExtractResult& result_;
  std::vector<std::uint8_t> buffer_;
  std::set<fs::path> created_;
};

}  // namespace

ExtractResult ExtractAll(const ZipArchive& archive, const fs::path& targetDir, const ExtractOptions& options) {
  ExtractResult result;
  if (!archive.isOpen()) {
    result.error = archive.error().empty() ? "Archive is not open" : archive.error();
    return result;
  }
  if (options.bufferSize == 0) {
    result.error = "Extraction buffer size must be positive";
    return result;
  }
  std::error_code ec;
  // "/srv/game/" keeps its trailing slash when normalized and so has an empty filename;
  // parent_path turns it into "/srv/game". The root folder "/" still has no filename after that
  // and is refused.
  fs::path target = fs::absolute(targetDir, ec).lexically_normal();
  if (!ec && !target.has_filename()) target = target.parent_path();  // "dir/" names dir
  if (ec || targetDir.empty() || !target.has_filename() || target.filename() == "..") {
    result.error = "Invalid extraction folder \"" + targetDir.string() + "\"";
    return result;
  }
  const Result<ExtractionPlan> plan = Plan(archive, options);
  if (!plan) {
    result.error = plan.error();
    return result;
  }

  auto staging = StagingDirectory::Create(target);
  if (!staging) {
    result.error = staging.error();
    return result;
  }
  // Must precede the entries: they then replace kept files of the same name, and CloneTree relies
  // on an empty folder.
  if (options.keepExistingFiles) {
    if (const Status kept = CloneTree(target, staging->path()); !kept) {
      result.error = kept.error();
      return result;
    }
  }
  Extraction extraction(archive, options, plan->limit, staging->path(), result);
  if (!extraction.Run(plan->entries)) {
    // The partial work is dropped, so the counts are cleared while the error stays.
    result.filesWritten = result.directoriesCreated = 0;
    result.bytesWritten = 0;
    return result;  // the staging folder goes with `staging`
  }
  if (const Status committed = staging->Commit(options.syncToDisk); !committed) {
    result.error = committed.error();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace engine

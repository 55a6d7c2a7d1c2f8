#pragma once
// The one way to read a whole file. Only a regular file is read: a folder, FIFO, socket or device
// is refused without blocking (a FIFO is opened non-blocking and never read), and so is a file
// larger than the caller's bound, before anything is allocated for it.
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

enum class FileReadStatus {
  Ok,
  Missing,     // nothing at the path
  NotRegular,  // a folder, FIFO, socket or device
  TooLarge,    // larger than the bound
  Failed,      // could not be opened or read (permissions, I/O error)
};

struct FileRead {
  FileReadStatus status = FileReadStatus::Failed;
  std::string bytes;   // the whole content when Ok
  std::string reason;  // why not, in a few words ("not a regular file"), empty when Ok

  bool ok() const { return status == FileReadStatus::Ok; }
  explicit operator bool() const { return ok(); }
};

inline constexpr std::uint64_t kDefaultFileReadLimit = std::uint64_t{256} << 20;

FileRead ReadWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes = kDefaultFileReadLimit);

}  // namespace engine

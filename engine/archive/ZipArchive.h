#pragma once
// Read access to a ZIP archive (libzip), opened from a file, a seekable stream or bytes in
// memory. Entry names without the archive's UTF-8 flag are read in the process-wide code page
// of ZipSettings (65001: taken as UTF-8 bytes as they are; 437: the format's old default). Entry data is streamed through a caller's buffer, never read whole unless
// asked for with a size limit.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"

struct zip;

namespace engine {

enum class ZipEntryKind { File, Directory, Symlink, Special };

struct ZipEntry {
  std::size_t index = 0;
  std::string name;  // raw bytes of the stored name
  ZipEntryKind kind = ZipEntryKind::File;
  std::uint64_t size = 0;  // uncompressed
  std::uint64_t compressedSize = 0;
  std::uint32_t unixMode = 0;  // st_mode bits when the archive records them, else 0
  // The stored name holds a NUL byte (which `name` shows as a space); also set for every entry
  // when the archive's directory could not be read to tell.
  bool nameHasNul = false;

  bool isDirectory() const { return kind == ZipEntryKind::Directory; }
};

class ZipArchive {
 public:
  using ChunkSink = std::function<bool(std::span<const std::uint8_t> chunk)>;

  static ZipArchive OpenFile(const std::filesystem::path& path);
  // Takes the bytes over; the archive reads from them in place.
  static ZipArchive OpenMemory(std::vector<std::uint8_t> bytes);
  // Reads from the caller's bytes, which must outlive the archive.
  static ZipArchive OpenView(std::span<const std::uint8_t> bytes);
  // Reads from a seekable stream as it goes (a large archive never sits in memory); the
  // stream must outlive the archive.
  static ZipArchive OpenStream(std::istream& stream);

  ZipArchive();
  ~ZipArchive();
  ZipArchive(ZipArchive&&) noexcept;
  ZipArchive& operator=(ZipArchive&& other) noexcept;

  bool isOpen() const { return handle_ != nullptr; }
  explicit operator bool() const { return isOpen(); }
  // Why opening failed; empty when open.
  const std::string& error() const { return error_; }

  std::size_t entryCount() const;
  std::optional<ZipEntry> Entry(std::size_t index) const;
  std::vector<ZipEntry> Entries() const;
  // Index of the entry with exactly this name.
  std::optional<std::size_t> Find(std::string_view name) const;

  // Hands the entry's data to `sink` one buffer-full at a time; `sink` returns false to stop
  // (reported as an error "stopped"). Checks the data against its recorded size and CRC.
  Status StreamEntry(std::size_t index, std::span<std::uint8_t> buffer, const ChunkSink& sink) const;

  // Reads a whole entry; refuses entries larger than `maxBytes` before reading anything.
  Result<std::vector<std::uint8_t>> ReadEntry(std::size_t index,
                                              std::uint64_t maxBytes = std::uint64_t{256} << 20) const;

 private:
  struct Closer {
    void operator()(zip* handle) const;
  };
  struct StreamSource;
  static ZipArchive OpenSource(void* source, void* error, std::string_view what);
  int NameFlags() const;
  void ScanNames(const std::function<bool(std::uint64_t, std::span<std::uint8_t>)>& read, std::uint64_t size);

  // The backing data is declared first so that it outlives the handle reading from it.
  std::vector<std::uint8_t> memory_;  // bytes of an archive opened from memory
  std::unique_ptr<StreamSource> stream_;
  std::unique_ptr<zip, Closer> handle_;
  std::string error_;
  std::vector<std::size_t> nulNames_;  // entries whose stored names hold a NUL
  bool namesUnread_ = false;
};

}  // namespace engine

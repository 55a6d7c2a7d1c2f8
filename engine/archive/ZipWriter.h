#pragma once
// Writes a ZIP archive (libzip): used by the publisher to pack modules, and by tests and
// benchmarks to build archives. Names are stored exactly as given (UTF-8), unchecked: it is
// the reader's job to refuse hostile names. Nothing appears at the path until Close succeeds.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace engine {

struct ZipEntryOptions {
  bool compress = true;        // deflate, else stored
  int level = 0;               // deflate level 1-9; 0 = libzip's default
  std::uint32_t unixMode = 0;  // st_mode bits to record (e.g. S_IFLNK | 0777), 0 = none
};

class ZipWriter {
 public:
  // Fills `out` with the entry's bytes starting at `offset`; `out` never passes the size given.
  using ContentFunction = std::function<void(std::uint64_t offset, std::span<std::uint8_t> out)>;

  static ZipWriter Create(const std::filesystem::path& path);

  ZipWriter();
  ~ZipWriter();  // without Close, nothing is written
  ZipWriter(ZipWriter&&) noexcept;
  ZipWriter& operator=(ZipWriter&&) noexcept;

  bool isOpen() const { return handle_ != nullptr; }
  const std::string& error() const { return error_; }

  bool AddBytes(std::string_view name, std::span<const std::uint8_t> bytes, const ZipEntryOptions& options = {});
  bool AddText(std::string_view name, std::string_view text, const ZipEntryOptions& options = {});
  bool AddFile(std::string_view name, const std::filesystem::path& source, const ZipEntryOptions& options = {});
  bool AddDirectory(std::string_view name);
  // Content made on demand while the archive is written, so large entries never sit in memory.
  bool AddGenerated(std::string_view name, std::uint64_t size, ContentFunction content,
                    const ZipEntryOptions& options = {});

  bool Close();

 private:
  struct Generator;
  struct Closer {
    void operator()(zip* handle) const;
  };
  bool AddSource(std::string_view name, void* source, const ZipEntryOptions& options);
  bool Fail(std::string message);

  std::unique_ptr<zip, Closer> handle_;
  std::vector<std::unique_ptr<std::vector<std::uint8_t>>> copies_;  // data of AddBytes, kept until Close
  std::vector<std::unique_ptr<Generator>> generators_;
  std::string error_;
};

}  // namespace engine

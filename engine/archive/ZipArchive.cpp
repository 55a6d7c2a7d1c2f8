/*
 * Reads ZIP archives through libzip from a file, a byte buffer or a seekable stream, and reports
 * failures as text or a Status. Buffers and streams are wrapped in a libzip source and opened by
 * OpenSource; files go straight to zip_open. After a successful open, ScanNames reads the stored
 * names separately, and Entry combines its findings with libzip's own data. The handle reads on
 * demand from memory_ or stream_ when one of them backs it, so it must be released first.
 * StreamEntry decompresses in chunks, and ReadEntry builds on it to collect an entry under a size
 * limit.
 */
#include "engine/archive/ZipArchive.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <utility>

#include "engine/archive/CentralDirectory.h"
#include "engine/archive/ZipSettings.h"

namespace engine {
namespace {

std::string LibzipError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Special Unix types win over the name, so a symlink called "a/" stays a Symlink. With mode 0, a
// regular type or bare permissions such as 0755, a trailing separator decides: mode 0100644 with
// the name "a/" gives Directory.
ZipEntryKind KindOf(std::string_view name, std::uint32_t mode) {
  if (mode != 0) {
    switch (mode & S_IFMT) {
      case S_IFLNK:
        return ZipEntryKind::Symlink;
      case S_IFDIR:
        return ZipEntryKind::Directory;
      case S_IFCHR:
      case S_IFBLK:
      case S_IFIFO:
      case S_IFSOCK:
        return ZipEntryKind::Special;
      default:
        break;  // regular, or permission bits only
    }
  }
  if (!name.empty() && (name.back() == '/' || name.back() == '\\')) return ZipEntryKind::Directory;
  return ZipEntryKind::File;
}

}  // namespace

void ZipArchive::Closer::operator()(zip* handle) const { zip_discard(handle); }

// libzip's view of a std::istream: reads, seeks and tells on demand.
struct ZipArchive::StreamSource {
  std::istream& in;
  std::uint64_t size = 0;
  std::uint64_t position = 0;
  zip_error_t error;

  explicit StreamSource(std::istream& stream) : in(stream) { zip_error_init(&error); }
  ~StreamSource() { zip_error_fini(&error); }

  // A read that runs past the end sets failbit, and seekg fails while that is set, so the state is
  // cleared first. position changes just on success.
  bool SeekTo(std::uint64_t offset) {
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in) return false;
    position = offset;
    return true;
  }

  static zip_int64_t Callback(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto& source = *static_cast<StreamSource*>(self);
    switch (command) {
      case ZIP_SOURCE_OPEN:
        if (!source.SeekTo(0)) {
          zip_error_set(&source.error, ZIP_ER_SEEK, 0);
          return -1;
        }
        return 0;
      case ZIP_SOURCE_READ: {
        // The inner min stops the subtraction from wrapping when position lies past the end. With
        // size 100, position 90 and length 64, want is 10; at position 120 it is 0, which libzip
        // takes as the end of the data.
        const std::uint64_t want =
            std::min<std::uint64_t>(length, source.size - std::min(source.size, source.position));
        if (want == 0) return 0;
        source.in.read(static_cast<char*>(data), static_cast<std::streamsize>(want));
        const auto got = static_cast<std::uint64_t>(source.in.gcount());
        if (got == 0 && source.in.bad()) {
          zip_error_set(&source.error, ZIP_ER_READ, 0);
          return -1;
        }
        source.position += got;
        return static_cast<zip_int64_t>(got);
      }
      case ZIP_SOURCE_CLOSE:
        return 0;
      case ZIP_SOURCE_STAT: {
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &source.error);
        if (stat == nullptr) return -1;
        zip_stat_init(stat);
        stat->size = source.size;
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_SEEK: {
        // Resolves the offset and whence held in data against position and size, and refuses a
        // result outside the range 0 to size.
        const zip_int64_t offset =
            zip_source_seek_compute_offset(source.position, source.size, data, length, &source.error);
        if (offset < 0) return -1;
        if (!source.SeekTo(static_cast<std::uint64_t>(offset))) {
          zip_error_set(&source.error, ZIP_ER_SEEK, 0);
          return -1;
        }
        return 0;
      }
      case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(source.position);
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source.error, data, length);
      case ZIP_SOURCE_FREE:
        return 0;  // owned by the archive object
      case ZIP_SOURCE_SUPPORTS:
        // Must match the cases above. SEEK and TELL make the source seekable, which opening needs
        // because a ZIP's directory sits at its end. The -1 ends the argument list.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_SUPPORTS, -1);
      default:
        zip_error_set(&source.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }
};

// On failure namesUnread_ makes Entry set nameHasNul across the whole archive, so names that could
// not be checked are treated like names with a NUL.
void ZipArchive::ScanNames(const std::function<bool(std::uint64_t, std::span<std::uint8_t>)>& read,
                           std::uint64_t size) {
  auto found = EntriesWithNulInName(read, size);
  namesUnread_ = !found;
  if (found) nulNames_ = std::move(*found);
}

ZipArchive::ZipArchive() = default;
// The explicit reset runs before the members are destroyed, so the data outlives the handle
// whatever the declaration order.
ZipArchive::~ZipArchive() { handle_.reset(); }
// The default is enough because libzip holds the address of the heap object behind stream_ or of
// the vector's buffer, and moving their owners leaves both where they are.
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&& other) noexcept {
  if (this != &other) {
    handle_.reset();  // before the data it reads from
    memory_ = std::move(other.memory_);
    stream_ = std::move(other.stream_);
    handle_ = std::move(other.handle_);
    error_ = std::move(other.error_);
    nulNames_ = std::move(other.nulNames_);
    namesUnread_ = other.namesUnread_;
  }
  return *this;
}

// Raw hands back the stored bytes unconverted, strict converts unflagged names from CP-437, and
// guess lets libzip detect the encoding. Entry and Find share this result, so names are listed and
// looked up under the same decoding.
int ZipArchive::NameFlags() const {
  // Names flagged UTF-8 are always read as UTF-8; the code page decides for the others.
  switch (ZipSettings::DefaultCodePage) {
    case 65001:
      return ZIP_FL_ENC_RAW;
    case 437:
      return ZIP_FL_ENC_STRICT;
    default:
      return ZIP_FL_ENC_GUESS;
  }
}

ZipArchive ZipArchive::OpenSource(void* sourcePointer, void* errorPointer, std::string_view what) {
  ZipArchive archive;
  auto* source = static_cast<zip_source_t*>(sourcePointer);
  auto* error = static_cast<zip_error_t*>(errorPointer);
  if (source == nullptr) {
    archive.error_ = "Cannot read archive " + std::string(what) + ": " + zip_error_strerror(error);
    return archive;
  }
  zip* handle = zip_open_from_source(source, ZIP_RDONLY, error);
  if (handle == nullptr) {
    archive.error_ = "Cannot open archive " + std::string(what) + ": " + zip_error_strerror(error);
    // zip_open_from_source takes over the source just on success; after a failure it must still be
    // freed here.
    zip_source_free(source);
    return archive;
  }
  archive.handle_.reset(handle);
  return archive;
}

ZipArchive ZipArchive::OpenView(std::span<const std::uint8_t> bytes) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the bytes, and it does not copy them either, so they must stay
  // alive as long as the archive.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  ZipArchive archive = OpenSource(source, &error, "from bytes");
  zip_error_fini(&error);
  if (archive.isOpen()) {
    archive.ScanNames(
        [bytes](std::uint64_t offset, std::span<std::uint8_t> out) {
          if (offset > bytes.size() || bytes.size() - offset < out.size()) return false;
          std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
          return true;
        },
        bytes.size());
  }
  return archive;
}

// The stream is held by reference, so it must outlive the archive. Its size is measured once,
// here, and later reads are bounded by it.
ZipArchive ZipArchive::OpenStream(std::istream& stream) {
  auto state = std::make_unique<StreamSource>(stream);
  stream.clear();
  stream.seekg(0, std::ios::end);
  const auto end = stream.tellg();
  if (!stream || end < 0) {
    ZipArchive archive;
    archive.error_ = "Cannot open archive from a stream: the stream cannot seek";
    return archive;
  }
  state->size = static_cast<std::uint64_t>(end);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_function_create(&StreamSource::Callback, state.get(), &error);
  ZipArchive archive = OpenSource(source, &error, "from a stream");
  zip_error_fini(&error);
  if (archive.isOpen()) {
    StreamSource& source = *state;
    archive.ScanNames(
        [&source](std::uint64_t offset, std::span<std::uint8_t> out) {
          if (!source.SeekTo(offset)) return false;
          source.in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
          return static_cast<std::size_t>(source.in.gcount()) == out.size();
        },
        state->size);
    // The scan is done, so the archive takes the state over. After a failed open the state dies
    // with this function instead, once OpenSource has freed the libzip source pointing to it.
    archive.stream_ = std::move(state);
  }
  return archive;
}

ZipArchive ZipArchive::OpenFile(const std::filesystem::path& path) {
  ZipArchive archive;
  int code = 0;
  zip* handle = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (handle == nullptr) {
    archive.error_ = "Cannot open archive " + path.string() + ": " + LibzipError(code);
    return archive;
  }
  archive.handle_.reset(handle);
  // The scan uses a file stream of its own, so it does not move libzip's position in the file.
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  // If this fails, the scan is given size 0, which is below the 22-byte end record, so the names
  // count as unread.
  const auto size = std::filesystem::file_size(path, ec);
  archive.ScanNames(
      [&in](std::uint64_t offset, std::span<std::uint8_t> out) {
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
        return static_cast<std::size_t>(in.gcount()) == out.size();
      },
      ec ? 0 : size);
  return archive;
}

ZipArchive ZipArchive::OpenMemory(std::vector<std::uint8_t> bytes) {
  ZipArchive archive = OpenView(bytes);
  archive.memory_ = std::move(bytes);  // the buffer moves, its bytes stay where the source reads them
  return archive;
}

std::size_t ZipArchive::entryCount() const {
  if (!handle_) return 0;
  const zip_int64_t count = zip_get_num_entries(handle_.get(), 0);
  return count < 0 ? 0 : static_cast<std::size_t>(count);
}

std::optional<ZipEntry> ZipArchive::Entry(std::size_t index) const {
  if (!handle_ || index >= entryCount()) return std::nullopt;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(handle_.get(), index, static_cast<zip_flags_t>(NameFlags()), &stat) != 0 ||
      (stat.valid & ZIP_STAT_NAME) == 0) {
    return std::nullopt;
  }
  ZipEntry entry;
  entry.index = index;
  entry.name = stat.name;
  entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
  entry.compressedSize = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(handle_.get(), index, 0, &system, &attributes) == 0 &&
      system == ZIP_OPSYS_UNIX) {
    // The upper 16 bits hold the Unix mode: 0x81A40000 gives 0x81A4, octal 0100644, a regular
    // file.
    entry.unixMode = attributes >> 16;
  }
  entry.kind = KindOf(entry.name, entry.unixMode);
  entry.nameHasNul = namesUnread_ || std::binary_search(nulNames_.begin(), nulNames_.end(), index);
  return entry;
}

std::vector<ZipEntry> ZipArchive::Entries() const {
  std::vector<ZipEntry> entries;
  const std::size_t count = entryCount();
  entries.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Entries libzip cannot describe are left out, so a position in this list can differ from the
    // archive index; use the entry's own index.
    if (auto entry = Entry(i)) entries.push_back(std::move(*entry));
  }
  return entries;
}

std::optional<std::size_t> ZipArchive::Find(std::string_view name) const {
  if (!handle_) return std::nullopt;
  const std::string key(name);
  const zip_int64_t index = zip_name_locate(handle_.get(), key.c_str(), static_cast<zip_flags_t>(NameFlags()));
  if (index < 0) return std::nullopt;
  return static_cast<std::size_t>(index);
}

Status ZipArchive::StreamEntry(std::size_t index, std::span<std::uint8_t> buffer, const ChunkSink& sink) const {
  const auto entry = Entry(index);
  if (!entry) return Error("No archive entry " + std::to_string(index));
  // A zero-length read returns 0, which the loop below would take for the end of the entry.
  if (buffer.empty()) return Error("Empty read buffer");
  struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
  };
  // Closed on every way out, a sink that throws included.
  std::unique_ptr<zip_file_t, FileCloser> opened(zip_fopen_index(handle_.get(), index, 0));
  zip_file_t* file = opened.get();
  if (file == nullptr) return Error("Cannot read entry \"" + entry->name + "\": " + zip_strerror(handle_.get()));
  std::uint64_t total = 0;
  for (;;) {
    const zip_int64_t got = zip_fread(file, buffer.data(), buffer.size());
    if (got < 0) return Error("Cannot read entry \"" + entry->name + "\": " + zip_file_strerror(file));
    if (got == 0) break;
    total += static_cast<std::uint64_t>(got);
    // The chunk is a view of the shared buffer and the next read overwrites it, so the sink must
    // copy what it keeps.
    if (!sink(buffer.first(static_cast<std::size_t>(got)))) return Error("stopped");
  }
  opened.reset();
  if (total != entry->size) {
    return Error("Entry \"" + entry->name + "\" holds " + std::to_string(total) + " bytes, " +
                 std::to_string(entry->size) + " recorded");
  }
  return {};
}

Result<std::vector<std::uint8_t>> ZipArchive::ReadEntry(std::size_t index, std::uint64_t maxBytes) const {
  const auto entry = Entry(index);
  if (!entry) return Error("No archive entry " + std::to_string(index));
  // Checked before the reserve below, so the recorded size cannot ask for more than maxBytes.
  if (entry->size > maxBytes) {
    return Error("Entry \"" + entry->name + "\" is " + std::to_string(entry->size) + " bytes, over the limit of " +
                 std::to_string(maxBytes));
  }
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(entry->size));
  std::vector<std::uint8_t> buffer(64 * 1024);
  bool overLimit = false;
  const Status streamed = StreamEntry(index, buffer, [&](std::span<const std::uint8_t> chunk) {
    // The recorded size may be too small, so the real count is checked as well. With a limit of
    // 100, 96 bytes held and 8 arriving, 104 stops the read and out stays at 96.
    if (out.size() + chunk.size() > maxBytes) {
      overLimit = true;
      return false;
    }
    out.insert(out.end(), chunk.begin(), chunk.end());
    return true;
  });
  // Tested before the status, because the refusal also shows up there, as the plain error
  // "stopped".
  if (overLimit) {
    return Error("Entry \"" + entry->name + "\" holds more than the limit of " + std::to_string(maxBytes) + " bytes");
  }
  if (!streamed) return Error(streamed.error());
  return out;
}

}  // namespace engine

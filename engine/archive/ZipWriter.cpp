/*
 * Collects entries for an archive and has libzip write them all in Close. Most Add methods end in
 * AddSource, which registers a libzip source under the name and sets its compression and mode;
 * folders go straight to zip_dir_add. Content is read during zip_close, so copied bytes and
 * generators must stay in place until it returns. Failures while adding or closing go through
 * Fail, which keeps the text in error_ and returns false.
 */
#include "engine/archive/ZipWriter.h"

#include <zip.h>

#include <algorithm>
#include <utility>

namespace engine {

// Adapts a ContentFunction to libzip's callback source: libzip sends commands, and offset tracks
// how far the content has been read.
struct ZipWriter::Generator {
  std::uint64_t size = 0;
  std::uint64_t offset = 0;
  ContentFunction content;

  static zip_int64_t Callback(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto& generator = *static_cast<Generator*>(self);
    switch (command) {
      // Each opening starts again at byte 0, so a second pass covers the same range.
      case ZIP_SOURCE_OPEN:
        generator.offset = 0;
        return 0;
      case ZIP_SOURCE_READ: {
        // Never asks for more than is left: size 10, offset 8 and length 8192 give 2. At the end,
        // and at once for size 0, the count is 0, which tells libzip the data is over.
        const std::uint64_t count = std::min<std::uint64_t>(length, generator.size - generator.offset);
        if (count == 0) return 0;
        // An exception must not unwind through libzip's C frames; the archive write fails instead.
        try {
          generator.content(generator.offset, std::span<std::uint8_t>(static_cast<std::uint8_t*>(data), count));
        } catch (...) {
          return -1;
        }
        generator.offset += count;
        return static_cast<zip_int64_t>(count);
      }
      case ZIP_SOURCE_CLOSE:
        return 0;
      case ZIP_SOURCE_STAT: {
        if (length < sizeof(zip_stat_t)) return -1;
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = generator.size;
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_ERROR:
        if (length < 2 * sizeof(int)) return -1;
        static_cast<int*>(data)[0] = ZIP_ER_INTERNAL;
        static_cast<int*>(data)[1] = 0;
        return 2 * sizeof(int);
      case ZIP_SOURCE_FREE:
        return 0;  // owned by the writer
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
      default:
        return -1;
    }
  }
};

void ZipWriter::Closer::operator()(zip* handle) const { zip_discard(handle); }

ZipWriter::ZipWriter() = default;
// Moving keeps the libzip sources valid because they point to heap objects held by unique_ptr,
// whose addresses stay the same. Move assignment takes handle_ first, as it is declared first, so
// the old archive is discarded before its data.
ZipWriter::ZipWriter(ZipWriter&&) noexcept = default;
ZipWriter& ZipWriter::operator=(ZipWriter&&) noexcept = default;

ZipWriter::~ZipWriter() {
  handle_.reset();  // before the data and generators its sources point to
}

ZipWriter ZipWriter::Create(const std::filesystem::path& path) {
  ZipWriter writer;
  int code = 0;
  zip* handle = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (handle == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    writer.error_ = "Cannot create archive " + path.string() + ": " + zip_error_strerror(&error);
    zip_error_fini(&error);
    return writer;
  }
  writer.handle_.reset(handle);
  return writer;
}

bool ZipWriter::Fail(std::string message) {
  error_ = std::move(message);
  return false;
}

bool ZipWriter::AddSource(std::string_view name, void* sourcePointer, const ZipEntryOptions& options) {
  auto* source = static_cast<zip_source_t*>(sourcePointer);
  if (source == nullptr) return Fail("Cannot add entry \"" + std::string(name) + "\": " + zip_strerror(handle_.get()));
  const std::string key(name);
  const zip_int64_t index = zip_file_add(handle_.get(), key.c_str(), source, ZIP_FL_ENC_GUESS);
  // zip_file_add takes over the source only on success; on failure it must be freed here.
  if (index < 0) {
    zip_source_free(source);
    return Fail("Cannot add entry \"" + key + "\": " + zip_strerror(handle_.get()));
  }
  const auto at = static_cast<zip_uint64_t>(index);
  const zip_int32_t method = options.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
  if (zip_set_file_compression(handle_.get(), at, method, static_cast<zip_uint32_t>(options.level)) != 0) {
    return Fail("Cannot set compression of \"" + key + "\": " + zip_strerror(handle_.get()));
  }
  // The Unix mode sits in the upper 16 bits of the attributes: S_IFLNK | 0777 is 0xA1FF and is
  // stored as 0xA1FF0000.
  if (options.unixMode != 0 &&
      zip_file_set_external_attributes(handle_.get(), at, 0, ZIP_OPSYS_UNIX, options.unixMode << 16) != 0) {
    return Fail("Cannot set attributes of \"" + key + "\": " + zip_strerror(handle_.get()));
  }
  return true;
}

bool ZipWriter::AddBytes(std::string_view name, std::span<const std::uint8_t> bytes, const ZipEntryOptions& options) {
  if (!handle_) return Fail("Archive is not open");
  // The caller's bytes may be gone by Close, so they are copied. Each copy has its own heap
  // vector, so growth of copies_ does not move the data libzip points to.
  copies_.push_back(std::make_unique<std::vector<std::uint8_t>>(bytes.begin(), bytes.end()));
  const auto& copy = *copies_.back();
  return AddSource(name, zip_source_buffer(handle_.get(), copy.data(), copy.size(), 0), options);
}

bool ZipWriter::AddText(std::string_view name, std::string_view text, const ZipEntryOptions& options) {
  const auto* first = reinterpret_cast<const std::uint8_t*>(text.data());
  return AddBytes(name, std::span<const std::uint8_t>(first, text.size()), options);
}

bool ZipWriter::AddFile(std::string_view name, const std::filesystem::path& source, const ZipEntryOptions& options) {
  if (!handle_) return Fail("Archive is not open");
  // Takes the whole file, from 0 to its end (-1). Its content is read in Close, so it must stay in
  // place until then.
  return AddSource(name, zip_source_file(handle_.get(), source.c_str(), 0, -1), options);
}

bool ZipWriter::AddDirectory(std::string_view name) {
  if (!handle_) return Fail("Archive is not open");
  const std::string key(name);
  if (zip_dir_add(handle_.get(), key.c_str(), ZIP_FL_ENC_GUESS) < 0) {
    return Fail("Cannot add folder \"" + key + "\": " + zip_strerror(handle_.get()));
  }
  return true;
}

bool ZipWriter::AddGenerated(std::string_view name, std::uint64_t size, ContentFunction content,
                             const ZipEntryOptions& options) {
  if (!handle_) return Fail("Archive is not open");
  auto generator = std::make_unique<Generator>();
  generator->size = size;
  // `content` runs inside Close, so whatever it refers to must live until then.
  generator->content = std::move(content);
  Generator* state = generator.get();
  generators_.push_back(std::move(generator));
  return AddSource(name, zip_source_function(handle_.get(), &Generator::Callback, state), options);
}

bool ZipWriter::Close() {
  if (!handle_) return Fail("Archive is not open");
  // On failure libzip leaves the handle allocated, so handle_ keeps it and discards it later. On
  // success the handle is gone, and a reset instead of release would free it twice.
  if (zip_close(handle_.get()) != 0) {
    return Fail(std::string("Cannot write archive: ") + zip_strerror(handle_.get()));
  }
  handle_.release();  // zip_close freed it
  copies_.clear();
  generators_.clear();
  return true;
}

}  // namespace engine

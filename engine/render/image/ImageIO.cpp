/*
 * Moves images between files, encoded bytes and Color32 pixels. Loading reads the whole file,
 * picks a decoder from the leading bytes and returns pixels; saving encodes in memory first and
 * then writes through a temporary file that is renamed over the target. Errors are returned as
 * Result or Status values, with the path added where one is known.
 */
#include "engine/render/image/ImageIO.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/FileRead.h"
#include "engine/base/OutputPath.h"
#include "engine/render/Texture.h"

namespace engine {

namespace image_io_detail {

// Takes 64-bit sizes so that the product is not computed in int. The side limits are tested first,
// so the multiplication runs only on sides already within kMaxSide.
Status CheckDimensions(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) return Error("image has no pixels");
  if (width > ImageIO::kMaxSide || height > ImageIO::kMaxSide || width * height > ImageIO::kMaxPixels) {
    return Error("image too large (" + std::to_string(width) + "x" + std::to_string(height) + ")");
  }
  return {};
}

}  // namespace image_io_detail

// Goes by content, so a file's extension plays no part. Each length test comes before the bytes
// are touched, which lets short or empty input fall through to Unknown.
ImageFileType ImageIO::DetectType(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() >= 8 && std::equal(kPng, kPng + 8, bytes.begin())) return ImageFileType::Png;
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageFileType::Jpeg;
  return ImageFileType::Unknown;
}

Result<ImageData> ImageIO::Decode(std::span<const std::uint8_t> bytes) {
  switch (DetectType(bytes)) {
    case ImageFileType::Png:
      return DecodePng(bytes);
    case ImageFileType::Jpeg:
      return DecodeJpeg(bytes);
    case ImageFileType::Unknown:
      break;
  }
  return Error(bytes.empty() ? "image decode failed: no data" : "image decode failed: neither PNG nor JPEG data");
}

Result<ImageData> ImageIO::LoadFile(const std::filesystem::path& path) {
  const FileRead read = ReadWholeFile(path);
  switch (read.status) {
    case FileReadStatus::Ok:
      break;
    case FileReadStatus::NotRegular:
      return Error("image load failed: \"" + path.string() + "\" is not a regular file");
    case FileReadStatus::TooLarge:
      return Error("image load failed: \"" + path.string() + "\" is too large");
    case FileReadStatus::Missing:
      return Error("image load failed: cannot open \"" + path.string() + "\"");
    default:
      return Error("image load failed: cannot read \"" + path.string() + "\"");
  }
  // The span only views read.bytes, which stays alive until the function returns.
  auto image = Decode(std::span(reinterpret_cast<const std::uint8_t*>(read.bytes.data()), read.bytes.size()));
  if (!image) return Error(image.error() + " (\"" + path.string() + "\")");
  return image;
}

// Gives every encoder one 8-bit layout: byte stores are copied as they are, float stores are
// converted texel by texel.
std::vector<Color32> ImageIO::ToPixels32(const Texture& texture) {
  if (!texture.isFloat()) return {texture.pixels32().begin(), texture.pixels32().end()};
  std::vector<Color32> out;
  out.reserve(texture.pixelsFloat().size());
  for (const Color& c : texture.pixelsFloat()) out.push_back(static_cast<Color32>(c));
  return out;
}

Result<std::vector<std::uint8_t>> ImageIO::EncodePng(const Texture& texture) {
  return EncodePng(texture.width(), texture.height(), ToPixels32(texture));
}

Result<std::vector<std::uint8_t>> ImageIO::EncodeJpeg(const Texture& texture, int quality) {
  return EncodeJpeg(texture.width(), texture.height(), ToPixels32(texture), quality);
}

// Writes to a temporary file and renames it, so a failed write leaves an existing file at the path
// untouched. On POSIX, rename replaces the target in one step, and readers see either the old file
// or the new one.
Status ImageIO::WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  // The rename below would replace a device node, FIFO, socket or folder standing at the path.
  if (const std::string problem = OutputPathProblem(path); !problem.empty())
    return Error("image save failed: \"" + path.string() + "\" is " + problem + ", not a regular file");
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = path;
  // The suffix is appended to the full path, which keeps the temporary in the target's folder, as
  // rename cannot cross file systems. The process id separates processes and the atomic counter
  // separates threads: out.png becomes, say, out.png.tmp-1234-0.
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  {
    // The inner scope closes the stream before the rename below.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      return Error("image save failed: cannot create \"" + temp.string() + "\"");
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Pushes buffered bytes out now, so that a write error such as a full disk shows in the stream
    // state tested next.
    out.flush();
    if (!out) {
      out.close();
      // A failed cleanup is ignored so that the write error is the one reported.
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return Error("image save failed: cannot write \"" + temp.string() + "\"");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return Error("image save failed: cannot replace \"" + path.string() + "\": " + ec.message());
  }
  return {};
}

Status ImageIO::SavePng(const std::filesystem::path& path, int width, int height, std::span<const Color32> pixels) {
  // Encoding finishes before the disk is touched, so an encoding error creates no file.
  const auto bytes = EncodePng(width, height, pixels);
  if (!bytes) return Error(bytes.error());
  return WriteFileAtomically(path, *bytes);
}

Status ImageIO::SaveJpeg(const std::filesystem::path& path, int width, int height, std::span<const Color32> pixels,
                         int quality) {
  const auto bytes = EncodeJpeg(width, height, pixels, quality);
  if (!bytes) return Error(bytes.error());
  return WriteFileAtomically(path, *bytes);
}

Status ImageIO::SavePng(const std::filesystem::path& path, const Texture& texture) {
  return SavePng(path, texture.width(), texture.height(), ToPixels32(texture));
}

}  // namespace engine

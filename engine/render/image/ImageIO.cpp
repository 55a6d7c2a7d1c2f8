#include "engine/render/image/ImageIO.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/Debug.h"
#include "engine/base/FileRead.h"
#include "engine/base/OutputPath.h"
#include "engine/render/Texture.h"

namespace engine {

namespace image_io_detail {

void Report(std::string* error, const std::string& message) {
  if (error) {
    *error = message;
  } else {
    Debug::LogError(message);
  }
}

bool CheckDimensions(std::int64_t width, std::int64_t height, std::string& reason) {
  if (width <= 0 || height <= 0) {
    reason = "image has no pixels";
    return false;
  }
  if (width > ImageIO::kMaxSide || height > ImageIO::kMaxSide || width * height > ImageIO::kMaxPixels) {
    reason = "image too large (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    return false;
  }
  return true;
}

}  // namespace image_io_detail

using image_io_detail::Report;

ImageFileType ImageIO::DetectType(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() >= 8 && std::equal(kPng, kPng + 8, bytes.begin())) return ImageFileType::Png;
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageFileType::Jpeg;
  return ImageFileType::Unknown;
}

std::optional<ImageData> ImageIO::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
  switch (DetectType(bytes)) {
    case ImageFileType::Png:
      return DecodePng(bytes, error);
    case ImageFileType::Jpeg:
      return DecodeJpeg(bytes, error);
    case ImageFileType::Unknown:
      break;
  }
  Report(error, bytes.empty() ? "image decode failed: no data" : "image decode failed: neither PNG nor JPEG data");
  return std::nullopt;
}

std::optional<ImageData> ImageIO::LoadFile(const std::filesystem::path& path, std::string* error) {
  const FileRead read = ReadWholeFile(path);
  if (!read) {
    switch (read.status) {
      case FileReadStatus::NotRegular:
        Report(error, "image load failed: \"" + path.string() + "\" is not a regular file");
        break;
      case FileReadStatus::TooLarge:
        Report(error, "image load failed: \"" + path.string() + "\" is too large");
        break;
      case FileReadStatus::Missing:
        Report(error, "image load failed: cannot open \"" + path.string() + "\"");
        break;
      default:
        Report(error, "image load failed: cannot read \"" + path.string() + "\"");
        break;
    }
    return std::nullopt;
  }
  std::string reason;
  auto image = Decode(std::span(reinterpret_cast<const std::uint8_t*>(read.bytes.data()), read.bytes.size()), &reason);
  if (!image) Report(error, reason + " (\"" + path.string() + "\")");
  return image;
}

std::vector<Color32> ImageIO::ToPixels32(const Texture& texture) {
  if (!texture.isFloat()) return {texture.pixels32().begin(), texture.pixels32().end()};
  std::vector<Color32> out;
  out.reserve(texture.pixelsFloat().size());
  for (const Color& c : texture.pixelsFloat()) out.push_back(static_cast<Color32>(c));
  return out;
}

std::optional<std::vector<std::uint8_t>> ImageIO::EncodePng(const Texture& texture, std::string* error) {
  return EncodePng(texture.width(), texture.height(), ToPixels32(texture), error);
}

std::optional<std::vector<std::uint8_t>> ImageIO::EncodeJpeg(const Texture& texture, int quality, std::string* error) {
  return EncodeJpeg(texture.width(), texture.height(), ToPixels32(texture), quality, error);
}

bool ImageIO::WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                  std::string* error) {
  // The rename below would replace a device node, FIFO, socket or folder standing at the path.
  if (const std::string problem = OutputPathProblem(path); !problem.empty()) {
    Report(error, "image save failed: \"" + path.string() + "\" is " + problem + ", not a regular file");
    return false;
  }
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = path;
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      Report(error, "image save failed: cannot create \"" + temp.string() + "\"");
      return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      Report(error, "image save failed: cannot write \"" + temp.string() + "\"");
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    Report(error, "image save failed: cannot replace \"" + path.string() + "\": " + ec.message());
    return false;
  }
  return true;
}

bool ImageIO::SavePng(const std::filesystem::path& path, int width, int height, std::span<const Color32> pixels,
                      std::string* error) {
  auto bytes = EncodePng(width, height, pixels, error);
  return bytes && WriteFileAtomically(path, *bytes, error);
}

bool ImageIO::SaveJpeg(const std::filesystem::path& path, int width, int height, std::span<const Color32> pixels,
                       int quality, std::string* error) {
  auto bytes = EncodeJpeg(width, height, pixels, quality, error);
  return bytes && WriteFileAtomically(path, *bytes, error);
}

bool ImageIO::SavePng(const std::filesystem::path& path, const Texture& texture, std::string* error) {
  return SavePng(path, texture.width(), texture.height(), ToPixels32(texture), error);
}

}  // namespace engine

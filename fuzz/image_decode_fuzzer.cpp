// libFuzzer target for PNG and JPEG loading: arbitrary bytes through the decoder that the file
// signature picks, and through each decoder directly. A decode either fails with a reason or
// gives an image whose pixel buffer matches its size, within the decoders' limits.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/render/image/ImageIO.h"

using engine::ImageData;
using engine::ImageIO;

namespace {

void Check(const engine::Result<ImageData>& image) {
  bool sound = image ? image->width > 0 && image->height > 0 && image->width <= ImageIO::kMaxSide &&
                           image->height <= ImageIO::kMaxSide &&
                           image->pixels.size() == static_cast<std::size_t>(image->width) * image->height
                     : !image.error().empty();
  if (!sound) {
    std::fprintf(stderr, "image decode broke its promise (%s)\n", image ? "bad image" : "failure without a reason");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  Check(ImageIO::Decode(bytes));
  // The type-specific decoders see what the signature check would have turned away.
  const auto type = ImageIO::DetectType(bytes);
  if (type != engine::ImageFileType::Png) Check(ImageIO::DecodePng(bytes));
  if (type != engine::ImageFileType::Jpeg) Check(ImageIO::DecodeJpeg(bytes));
  return 0;
}

/*
 * Decodes an image into texels, turns them into an 8-bit grey picture and lets zbar look for QR
 * codes in it. The file variant reads the bytes and hands them to the in-memory one, so both give
 * the same results. Failure at any stage shows as an empty list, not as an exception or a message.
 */
#include "support/QrDecode.h"

#include <fstream>
#include <iterator>
#include <memory>

#include <zbar.h>  // in C++ its C interface lives in namespace zbar

#include "engine/render/Texture2D.h"

namespace testing_support {
using namespace zbar;
namespace {

struct ScannerDeleter {
  void operator()(zbar_image_scanner_t* s) const { zbar_image_scanner_destroy(s); }
};
struct ImageDeleter {
  void operator()(zbar_image_t* i) const { zbar_image_destroy(i); }
};

}  // namespace

std::vector<std::string> DecodeQrImage(std::span<const std::uint8_t> encodedImage) {
  engine::Texture2D texture(1, 1);
  if (!texture.LoadImage(encodedImage)) return {};
  const int width = texture.width();
  const int height = texture.height();
  const std::vector<engine::Color32> texels = texture.GetPixels32();
  // Grey, top row first (texture row 0 is the bottom).
  std::vector<unsigned char> grey(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The rows are flipped: with height 4, output row 0 takes texel row 3. The weights add up to
      // 1000, so white stays 255 and the result fits a byte.
      const engine::Color32 c = texels[static_cast<std::size_t>(height - 1 - y) * width + x];
      grey[static_cast<std::size_t>(y) * width + x] =
          static_cast<unsigned char>((c.r * 299 + c.g * 587 + c.b * 114) / 1000);
    }
  }
  std::unique_ptr<zbar_image_scanner_t, ScannerDeleter> scanner(zbar_image_scanner_create());
  // ZBAR_NONE addresses all symbologies at once, so this has to come before QR is switched back
  // on.
  zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
  zbar_image_scanner_set_config(scanner.get(), ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
  zbar_image_scanner_set_config(scanner.get(), ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
  std::unique_ptr<zbar_image_t, ImageDeleter> image(zbar_image_create());
  zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(image.get(), static_cast<unsigned>(width), static_cast<unsigned>(height));
  // The null cleanup handler leaves the buffer's ownership with the vector.
  zbar_image_set_data(image.get(), grey.data(), grey.size(), nullptr);  // grey outlives the image
  std::vector<std::string> found;
  // Zero means no symbol and a negative result means an error; both return the empty list.
  if (zbar_scan_image(scanner.get(), image.get()) <= 0) return found;
  // Symbols belong to the image, so their data is copied out by length, which also keeps embedded
  // zero bytes.
  for (const zbar_symbol_t* s = zbar_image_first_symbol(image.get()); s; s = zbar_symbol_next(s))
    found.emplace_back(zbar_symbol_get_data(s), zbar_symbol_get_data_length(s));
  return found;
}

std::vector<std::string> DecodeQrImageFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeQrImage(bytes);
}

}  // namespace testing_support

#pragma once
// QR codes of texts as textures. One texture is shared by every caller: the next call of the
// same size overwrites it and returns it again, a call of another size replaces it by one of the
// new size, and Release() destroys it. A replaced or released texture stays a valid object that
// reads as absent (engine::Texture2D::isDestroyed, no size, no texels), so holders never see
// freed memory or a half-written code.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/qr/QrMatrix.h"
#include "engine/render/Texture2D.h"

// The encoder refused the text (too long for the level, empty, out of memory).
class QrEncodeException : public std::runtime_error {
 public:
  explicit QrEncodeException(const std::string& what) : std::runtime_error(what) {}
};

class QRCodeGenerator {
 public:
  // The code of `text` (its UTF-8 bytes, case-sensitive) with a margin of one module, drawn as
  // whole-pixel modules centred on white in a width x height texture, top-left finder pattern at
  // the texture's top left. Throws ArgumentOutOfRangeException for a size that is not positive
  // or too small for the symbol and its margin, and QrEncodeException when the encoder refuses;
  // either way the shared texture is left as it was.
  static std::shared_ptr<engine::Texture2D> GenerateQRCodeTexture(std::string_view text, int width, int height);
  static void Release();

  // "L", "Q" or "H" after upper-casing gives that level; anything else M. Public so that the
  // table is testable.
  static QrErrorCorrection GetErrorCorrectionLevel(std::string_view level);

  static constexpr int kMargin = 1;

 private:
  static inline std::string errorCorrection = "M";
  static inline std::shared_ptr<engine::Texture2D> tempTexture2D;
};

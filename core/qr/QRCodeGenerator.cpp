/*
 * Turns a text into a QR code drawn on one shared texture. Sizes are checked, the text is encoded
 * and the fit is tested before the texture is touched, so a refusal at those steps leaves the
 * previous code intact. The texture is then reused or replaced, drawn and applied. Callers share
 * its ownership with the static pointer, so destroying it is a separate step from dropping the
 * pointer.
 */
#include "core/qr/QRCodeGenerator.h"

#include <cctype>
#include <cstdint>

#include "core/util/Exceptions.h"

std::shared_ptr<engine::Texture2D> QRCodeGenerator::GenerateQRCodeTexture(std::string_view text, int width,
                                                                          int height) {
  if (width <= 0) throw ArgumentOutOfRangeException("width", "QR texture size must be positive.");
  if (height <= 0) throw ArgumentOutOfRangeException("height", "QR texture size must be positive.");
  engine::Result<QrMatrix> matrix = EncodeQrMatrix(text, GetErrorCorrectionLevel(errorCorrection));
  if (!matrix) throw QrEncodeException(matrix.error());
  // A symbol of 21 modules needs 23 with its margins, so 22x100 gives 0 pixels per module and is
  // refused, naming the shorter side.
  if (QrModulePixels(*matrix, kMargin, width, height) <= 0)
    throw ArgumentOutOfRangeException(width < height ? "width" : "height",
                                      "QR texture " + std::to_string(width) + "x" + std::to_string(height) +
                                          " is too small for " + std::to_string(matrix->size + 2 * kMargin) +
                                          " modules.");

  // A destroyed texture reports no size, so it fails this comparison as well and is replaced.
  if (!tempTexture2D || tempTexture2D->width() != width || tempTexture2D->height() != height) {
    // The product is taken in 64 bits because two large int sides could overflow before the
    // comparison.
    if (width > engine::Texture::kMaxSize || height > engine::Texture::kMaxSize ||
        std::int64_t{width} * height > engine::Texture::kMaxTexels)
      throw ArgumentOutOfRangeException(width > height ? "width" : "height",
                                        "QR texture size is beyond the largest texture.");
    // Set up completely before the old texture is destroyed, so a failure here leaves the old one
    // in place.
    auto fresh = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32);
    fresh->SetName("QRCode");
    fresh->SetFilterMode(engine::FilterMode::Point);  // modules stay sharp when scaled
    fresh->SetWrapMode(engine::TextureWrapMode::Clamp);
    if (tempTexture2D) tempTexture2D->Destroy();
    tempTexture2D = std::move(fresh);
  }
  if (engine::Status drawn = DrawQrMatrix(*matrix, kMargin, *tempTexture2D); !drawn)
    throw QrEncodeException(drawn.error());
  tempTexture2D->Apply();
  return tempTexture2D;
}

void QRCodeGenerator::Release() {
  if (tempTexture2D) tempTexture2D->Destroy();
  tempTexture2D.reset();
}

QrErrorCorrection QRCodeGenerator::GetErrorCorrectionLevel(std::string_view level) {
  if (level.size() != 1) return QrErrorCorrection::M;
  // The cast matters: toupper is undefined for a negative char, which a non-ASCII byte can be.
  switch (std::toupper(static_cast<unsigned char>(level[0]))) {
    case 'L':
      return QrErrorCorrection::L;
    case 'Q':
      return QrErrorCorrection::Q;
    case 'H':
      return QrErrorCorrection::H;
    default:
      return QrErrorCorrection::M;
  }
}

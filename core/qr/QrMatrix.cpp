/*
 * Encodes text with libqrencode into a square matrix of dark and light modules, and paints such a
 * matrix into a texture's raw pixels. EncodeQrMatrix copies the result out of the library's
 * object, so a QrMatrix does not depend on the library's memory. QrModulePixels decides the
 * whole-pixel module size; DrawQrMatrix uses it too, so a fit tested beforehand with the same
 * margin and size agrees with the drawing. Failures come back as error values with a readable
 * message.
 */
#include "core/qr/QrMatrix.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include <qrencode.h>

#include "engine/render/Texture2D.h"

namespace {

constexpr std::size_t kLongestText = 1 << 16;

// Lets a unique_ptr give the library's object back through QRcode_free on every way out.
struct QrCodeDeleter {
  void operator()(QRcode* code) const { QRcode_free(code); }
};

QRecLevel ToEncoderLevel(QrErrorCorrection level) {
  switch (level) {
    case QrErrorCorrection::L:
      return QR_ECLEVEL_L;
    case QrErrorCorrection::Q:
      return QR_ECLEVEL_Q;
    case QrErrorCorrection::H:
      return QR_ECLEVEL_H;
    case QrErrorCorrection::M:
      break;
  }
  return QR_ECLEVEL_M;
}

std::string EncoderError(int error, std::size_t bytes) {
  switch (error) {
    case ERANGE:
      return "QR encode failed: " + std::to_string(bytes) + " bytes are too long for the error-correction level";
    case EINVAL:
      return "QR encode failed: the encoder refused the text";
    case ENOMEM:
      return "QR encode failed: out of memory";
    default:
      return "QR encode failed: " + std::string(std::strerror(error));
  }
}

}  // namespace

engine::Result<QrMatrix> EncodeQrMatrix(std::string_view text, QrErrorCorrection level) {
  if (text.empty()) return engine::Error("QR encode failed: the text is empty");
  // The largest symbol holds under 3 KB; longer texts never reach the encoder's int sizes.
  if (text.size() > kLongestText) return engine::Error(EncoderError(ERANGE, text.size()));
  const QRecLevel encoderLevel = ToEncoderLevel(level);
  // Cleared first so that an old error from elsewhere is not taken for the encoder's.
  errno = 0;
  std::unique_ptr<QRcode, QrCodeDeleter> code;
  if (text.find('\0') == std::string_view::npos) {
    // Mixed modes (numeric, alphanumeric, bytes) give the smallest symbol; Kanji mode is left
    // out so that every byte comes back as it went in.
    const std::string terminated(text);
    // Version 0 lets the library choose the symbol size, and the final 1 keeps upper and lower
    // case apart.
    code.reset(QRcode_encodeString(terminated.c_str(), 0, encoderLevel, QR_MODE_8, 1));
  } else {
    // The string form stops at a NUL; the byte form keeps the whole text.
    code.reset(QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0,
                                 encoderLevel));
  }
  // A refusal that set no errno is reported as a text that is too long.
  if (!code) return engine::Error(EncoderError(errno == 0 ? ERANGE : errno, text.size()));

  QrMatrix matrix;
  matrix.size = code->width;
  const std::size_t count = static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width);
  matrix.dark.resize(count);
  // Only the lowest bit tells dark from light; the library uses the higher bits for the module's
  // role.
  for (std::size_t i = 0; i < count; ++i) matrix.dark[i] = code->data[i] & 1;
  return matrix;
}

int QrModulePixels(const QrMatrix& matrix, int margin, int width, int height) {
  const int modules = matrix.size + 2 * margin;
  if (matrix.size <= 0 || margin < 0 || width <= 0 || height <= 0) return 0;
  // The checks above make the divisor at least 1. For 21 modules, margin 1 and 256x300 pixels this
  // is 256 / 23 = 11.
  return std::min(width, height) / modules;
}

engine::Status DrawQrMatrix(const QrMatrix& matrix, int margin, engine::Texture2D& texture) {
  const int width = texture.width();
  const int height = texture.height();
  const int scale = QrModulePixels(matrix, margin, width, height);
  if (scale <= 0) return engine::Error("the QR symbol does not fit the texture");
  std::span<engine::Color32> texels = texture.GetRawPixels32();
  // Checked before any write: the row offsets below rely on exactly width * height texels.
  if (texture.format() != engine::TextureFormat::RGBA32 || texels.size() != static_cast<std::size_t>(width) * height)
    return engine::Error("the QR texture is not a writable RGBA32 texture");

  constexpr engine::Color32 kWhite{255, 255, 255, 255};
  constexpr engine::Color32 kBlack{0, 0, 0, 255};
  // Paints the margin and the leftover border, and wipes the code drawn before.
  std::fill(texels.begin(), texels.end(), kWhite);
  const int symbolPixels = matrix.size * scale;
  // Half the spare pixels, then the margin: at 256 wide and scale 11, (256 - 253) / 2 + 11 = 12.
  // An odd spare pixel falls on the right.
  const int left = (width - (matrix.size + 2 * margin) * scale) / 2 + margin * scale;
  const int top = (height - (matrix.size + 2 * margin) * scale) / 2 + margin * scale;
  // One texture row per symbol row, copied down the module's height.
  std::vector<engine::Color32> row(static_cast<std::size_t>(symbolPixels));
  for (int r = 0; r < matrix.size; ++r) {
    // Each module is written, light ones too, so nothing of the previous row stays in the reused
    // buffer.
    for (int c = 0; c < matrix.size; ++c)
      std::fill_n(row.begin() + static_cast<std::ptrdiff_t>(c) * scale, scale, matrix.IsDark(c, r) ? kBlack : kWhite);
    for (int k = 0; k < scale; ++k) {
      const int fromTop = top + r * scale + k;
      // Texture rows count from the bottom while symbol rows count from the top: at height 300 and
      // fromTop 34 the row is 265.
      const std::size_t textureRow = static_cast<std::size_t>(height - 1 - fromTop);
      std::copy(row.begin(), row.end(), texels.begin() + static_cast<std::ptrdiff_t>(textureRow * width + left));
    }
  }
  return {};
}

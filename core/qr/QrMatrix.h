#pragma once
// A QR symbol's module matrix from the QR encoder (libqrencode), and its drawing into a texture.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"

namespace engine {
class Texture2D;
}

enum class QrErrorCorrection { L, M, Q, H };

// Modules of the symbol without its quiet zone, row 0 at the top, column 0 at the left.
struct QrMatrix {
  int size = 0;                    // modules per side
  std::vector<std::uint8_t> dark;  // size * size, row by row; 1 = dark module

  bool IsDark(int column, int row) const { return dark[static_cast<std::size_t>(row) * size + column] != 0; }
};

// The smallest symbol holding the text's bytes at that level, in case-sensitive mixed modes.
// The encoder's refusal (a text too long for the level, an empty text) is the error.
engine::Result<QrMatrix> EncodeQrMatrix(std::string_view text, QrErrorCorrection level);

// Whole pixels per module for the symbol with `margin` modules of quiet zone on each side in a
// width x height texture; 0 when it does not fit.
int QrModulePixels(const QrMatrix& matrix, int margin, int width, int height);

// Draws the symbol with its margin, whole-pixel modules centred on white, dark modules black,
// the symbol's top row at the texture's top (texture row 0 is the bottom). The texture must be a
// writable RGBA32 texture that QrModulePixels accepts; the caller applies it.
engine::Status DrawQrMatrix(const QrMatrix& matrix, int margin, engine::Texture2D& texture);

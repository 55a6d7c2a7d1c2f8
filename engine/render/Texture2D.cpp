/*
 * Implements pixel access for 2D textures on top of the store in Texture. Public operations first
 * pass a gate on three flags (destroyed, read-only, readable), then convert between byte and float
 * texels as the format demands. Writing texels does not change the update count; Apply does that,
 * so callers write first and apply afterwards. Image decoding and encoding are delegated to
 * ImageIO, whose errors are logged here rather than returned.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <string>

#include "engine/base/Debug.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/image/ImageIO.h"

namespace engine {

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : Texture(width, height, format), mipChain_(mipChain), linear_(linear) {}

// Paints a checker of 4x4-texel cells. The order matters: readOnly_ is set last, because
// GetRawPixels32 returns an empty span and Apply does nothing once it is true.
std::shared_ptr<Texture2D> Texture2D::MakeBuiltin(const char* name, int size, Color32 a, Color32 b, FilterMode filter) {
  auto texture = std::make_shared<Texture2D>(size, size);
  texture->SetName(name);
  texture->SetFilterMode(filter);
  auto texels = texture->GetRawPixels32();
  for (int y = 0; y < size; ++y) {
    // For example, texel (5, 2) gives 1 + 0 = 1, which is odd, so it takes b. A 4x4 texture is a
    // single cell and shows only a.
    for (int x = 0; x < size; ++x) texels[static_cast<std::size_t>(y) * size + x] = ((x / 4 + y / 4) % 2 == 0) ? a : b;
  }
  texture->Apply();
  texture->readOnly_ = true;
  return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
  // A function-local static is built on the first call, once even if several threads race for it,
  // and then shared by all callers.
  static const auto texture = MakeBuiltin("White", 4, {255, 255, 255, 255}, {255, 255, 255, 255}, FilterMode::Bilinear);
  return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::blackTexture() {
  static const auto texture = MakeBuiltin("Black", 4, {0, 0, 0, 255}, {0, 0, 0, 255}, FilterMode::Bilinear);
  return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::missingTexture() {
  static const auto texture = MakeBuiltin("Missing", 8, {255, 0, 255, 255}, {0, 0, 0, 255}, FilterMode::Point);
  return texture;
}

// Destroyed is tested before readable so that the log names the real cause, since Destroy leaves
// readable_ as it was.
bool Texture2D::CheckReadable(const char* operation) const {
  if (destroyed_) {
    Debug::LogError(std::string(operation) + ": texture '" + name() + "' has been destroyed");
    return false;
  }
  if (readable_) return true;
  Debug::LogError(std::string(operation) + ": texture '" + name() + "' is not readable");
  return false;
}

// A writable texture must also be readable: Apply with makeNoLongerReadable therefore blocks later
// writes as well as reads.
bool Texture2D::CheckWritable(const char* operation) const {
  if (readOnly_) {
    Debug::LogError(std::string(operation) + ": texture '" + name() +
                    "' is a shared built-in texture and cannot be changed");
    return false;
  }
  return CheckReadable(operation);
}

void Texture2D::SetPixel(int x, int y, Color color) {
  if (!CheckWritable("SetPixel")) return;
  // Unlike the block setters, a single texel outside the texture is dropped without a log.
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  std::size_t index = static_cast<std::size_t>(y) * width() + x;
  if (isFloat()) {
    mutablePixelsFloat()[index] = color;
  } else {
    Color32 c = color;
    // RGB24 texels keep alpha 255 in the store, so whatever alpha the caller passed is
    // overwritten.
    if (format() == TextureFormat::RGB24) c.a = 255;
    mutablePixels32()[index] = c;
  }
}

// Returns a copy in float colours whatever the format; a refused read gives an empty vector.
std::vector<Color> Texture2D::GetPixels() const {
  if (!CheckReadable("GetPixels")) return {};
  if (isFloat()) return {pixelsFloat().begin(), pixelsFloat().end()};
  std::vector<Color> out;
  out.reserve(pixels32().size());
  for (Color32 c : pixels32()) out.push_back(TexelToColor(c));
  return out;
}

std::vector<Color32> Texture2D::GetPixels32() const {
  if (!CheckReadable("GetPixels32")) return {};
  return ImageIO::ToPixels32(*this);
}

void Texture2D::SetPixels(std::span<const Color> colors) { SetPixels(0, 0, width(), height(), colors); }

void Texture2D::SetPixels32(std::span<const Color32> colors) { SetPixels32(0, 0, width(), height(), colors); }

namespace {

// Shared check of the block setters: the block must lie inside the texture and the span must hold
// exactly w * h texels, so 2x3 needs 6. Negative sizes are rejected first, which keeps the cast to
// size_t below from wrapping. An empty block with an empty span passes and writes nothing.
bool CheckBlock(const char* operation, const Texture& texture, int x, int y, int w, int h, std::size_t count) {
  if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > texture.width() || y + h > texture.height()) {
    Debug::LogError(std::string(operation) + ": block outside texture '" + texture.name() + "'");
    return false;
  }
  if (count != static_cast<std::size_t>(w) * h) {
    Debug::LogError(std::string(operation) + " called with " + std::to_string(count) + " pixels for a block of " +
                    std::to_string(w) + "x" + std::to_string(h));
    return false;
  }
  return true;
}

// The game-facing encoders log a failure and hand back no bytes.
std::vector<std::uint8_t> LoggedBytes(Result<std::vector<std::uint8_t>> encoded) {
  if (encoded) return std::move(encoded).value();
  Debug::LogError(encoded.error());
  return {};
}

}  // namespace

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors) {
  // The checks short-circuit, so a refused call logs one error, and nothing is written before both
  // have passed.
  if (!CheckWritable("SetPixels") || !CheckBlock("SetPixels", *this, x, y, blockWidth, blockHeight, colors.size()))
    return;
  for (int row = 0; row < blockHeight; ++row) {
    // Index of the row's first texel. In a texture 8 wide, a block at (2, 1) has its row 1 start
    // at (1 + 1) * 8 + 2 = 18.
    std::size_t dst = static_cast<std::size_t>(y + row) * width() + x;
    auto src = colors.subspan(static_cast<std::size_t>(row) * blockWidth, blockWidth);
    if (isFloat()) {
      // Source and store are both float here, so the row is copied without clamping or rounding.
      std::ranges::copy(src, mutablePixelsFloat().begin() + dst);
    } else {
      for (int i = 0; i < blockWidth; ++i) {
        Color32 c = src[i];
        if (format() == TextureFormat::RGB24) c.a = 255;
        mutablePixels32()[dst + i] = c;
      }
    }
  }
}

void Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> colors) {
  if (!CheckWritable("SetPixels32") || !CheckBlock("SetPixels32", *this, x, y, blockWidth, blockHeight, colors.size()))
    return;
  for (int row = 0; row < blockHeight; ++row) {
    std::size_t dst = static_cast<std::size_t>(y + row) * width() + x;
    auto src = colors.subspan(static_cast<std::size_t>(row) * blockWidth, blockWidth);
    for (int i = 0; i < blockWidth; ++i) {
      Color32 c = src[i];
      if (format() == TextureFormat::RGB24) c.a = 255;
      if (isFloat()) {
        // Bytes become floats in 0..1, so 255 is stored as 1.
        mutablePixelsFloat()[dst + i] = TexelToColor(c);
      } else {
        mutablePixels32()[dst + i] = c;
      }
    }
  }
}

// Refuses silently, so callers must check for an empty span. Writes through the span bypass the
// RGB24 alpha rule, leaving the caller to keep alpha at 255.
std::span<Color32> Texture2D::GetRawPixels32() {
  if (isFloat() || readOnly_ || !readable_ || destroyed_) return {};
  return mutablePixels32();
}

std::span<Color> Texture2D::GetRawPixelsFloat() {
  if (!isFloat() || readOnly_ || !readable_ || destroyed_) return {};
  return mutablePixelsFloat();
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
  if (readOnly_ || destroyed_) return;
  IncrementUpdateCount();
  // One-way: no method sets readable_ back to true, and Reinitialize and LoadImage are refused
  // from then on.
  if (makeNoLongerReadable) readable_ = false;
}

// Does not ask for readability, so a texture that was made unreadable can still be destroyed. A
// second call does nothing.
void Texture2D::Destroy() {
  if (destroyed_) return;
  if (readOnly_) {
    Debug::LogError("Destroy: texture '" + name() + "' is a shared built-in texture and cannot be destroyed");
    return;
  }
  (void)Allocate(0, 0, format());  // a 0x0 store is always valid
  destroyed_ = true;
}

bool Texture2D::Reinitialize(int width, int height, TextureFormat format) {
  if (!CheckWritable("Reinitialize")) return false;
  return Allocate(width, height, format);
}

// Clips the source block first, then skips texels that land outside this texture. Only source
// clipping is logged, and the part that remains is still copied. The update count is left alone,
// so Apply has to follow.
void Texture2D::ReadPixels(const RenderTexture& source, RectInt sourceRect, int destX, int destY) {
  if (!CheckWritable("ReadPixels")) return;
  int x0 = std::max(sourceRect.x, 0), y0 = std::max(sourceRect.y, 0);
  int x1 = std::min(sourceRect.x + sourceRect.width, source.width());
  int y1 = std::min(sourceRect.y + sourceRect.height, source.height());
  if (x0 != sourceRect.x || y0 != sourceRect.y || x1 != sourceRect.x + sourceRect.width ||
      y1 != sourceRect.y + sourceRect.height) {
    Debug::LogError("ReadPixels: reading pixels out of bounds of the render target");
  }
  for (int sy = y0; sy < y1; ++sy) {
    // The offset is taken from the unclipped rectangle, so surviving texels keep their place: with
    // sourceRect.x = -2 and destX = 5, source column 0 lands in column 7.
    int dy = destY + (sy - sourceRect.y);
    if (dy < 0 || dy >= height()) continue;
    for (int sx = x0; sx < x1; ++sx) {
      int dx = destX + (sx - sourceRect.x);
      if (dx < 0 || dx >= width()) continue;
      std::size_t si = static_cast<std::size_t>(sy) * source.width() + sx;
      std::size_t di = static_cast<std::size_t>(dy) * width() + dx;
      if (isFloat()) {
        mutablePixelsFloat()[di] = source.isFloat() ? source.pixelsFloat()[si] : TexelToColor(source.pixels32()[si]);
      } else {
        Color32 c = source.isFloat() ? static_cast<Color32>(source.pixelsFloat()[si]) : source.pixels32()[si];
        if (format() == TextureFormat::RGB24) c.a = 255;
        mutablePixels32()[di] = c;
      }
    }
  }
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes, bool markNonReadable) {
  if (!CheckWritable("LoadImage")) return false;
  // Decoding comes before Allocate, so undecodable bytes leave the old size and contents in place.
  auto image = ImageIO::Decode(bytes);
  if (!image) {
    Debug::LogError("Texture '" + name() + "': " + image.error());
    return false;
  }
  // Both possible formats are 8-bit, which guarantees that mutablePixels32() below is the filled
  // store. Allocate applies the texture's own size limits and logs if it refuses.
  if (!Allocate(image->width, image->height, image->hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24))
    return false;
  std::ranges::copy(image->pixels, mutablePixels32().begin());
  Apply(false, markNonReadable);
  return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  if (!CheckReadable("EncodeToPNG")) return {};
  return LoggedBytes(ImageIO::EncodePng(*this));
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
  if (!CheckReadable("EncodeToJPG")) return {};
  return LoggedBytes(ImageIO::EncodeJpeg(*this, quality));
}

}  // namespace engine

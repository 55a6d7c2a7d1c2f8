#pragma once
// A 2D texture read and written by pixel. Writes outside the texture are ignored; reads outside
// follow the wrap mode (see Texture::GetPixel).
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture;

class Texture2D : public Texture {
 public:
  // Mip levels are not kept (the CPU sampler has no minification filter); `linear` is recorded only,
  // since nothing converts colour spaces. An invalid size logs an error and gives an empty texture.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false,
            bool linear = false);

  // Process-wide shared textures; both refuse pixel writes.
  static const std::shared_ptr<Texture2D>& whiteTexture();  // 4x4 opaque white
  static const std::shared_ptr<Texture2D>& blackTexture();  // 4x4 opaque black
  // 8x8 magenta/black checker, point-filtered: the visible stand-in for a texture that failed to load.
  static const std::shared_ptr<Texture2D>& missingTexture();

  bool mipChain() const { return mipChain_; }
  bool isLinear() const { return linear_; }
  bool isReadable() const { return readable_; }
  bool isReadOnly() const { return readOnly_; }
  // Set by Destroy: the texture then has no size and no texels, draws nothing and refuses pixel
  // reads and writes, so every holder reads it as absent.
  bool isDestroyed() const { return destroyed_; }

  // Frees the texels at once. Holders keep a valid object that reads as absent; nothing can
  // bring it back. Shared built-in textures refuse (an error is logged).
  void Destroy();

  void SetPixel(int x, int y, Color color);
  std::vector<Color> GetPixels() const;
  std::vector<Color32> GetPixels32() const;
  // The whole texture, width * height texels bottom row first; any other count logs an error and
  // changes nothing.
  void SetPixels(std::span<const Color> colors);
  void SetPixels32(std::span<const Color32> colors);
  // A block of blockWidth x blockHeight texels at (x, y); the block must lie inside the texture.
  void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
  void SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> colors);

  // Direct access to the store for bulk writes; call Apply afterwards. Empty when the format does
  // not match, the texture is read-only or not readable.
  std::span<Color32> GetRawPixels32();
  std::span<Color> GetRawPixelsFloat();

  // Marks the written texels as uploaded. With makeNoLongerReadable, later pixel reads and writes
  // are refused (the texture still draws).
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  // New size and format, contents cleared. Returns false (texture unchanged) for an invalid size.
  bool Reinitialize(int width, int height, TextureFormat format);
  bool Reinitialize(int width, int height) { return Reinitialize(width, height, format()); }

  // Copies a block of the render target, clipped to both textures, into this texture at
  // (destX, destY); a source block reaching outside the target logs an error for the outside part.
  void ReadPixels(const RenderTexture& source, RectInt sourceRect, int destX, int destY);

  // PNG or JPEG bytes replace size and contents (RGBA32 afterwards, or RGB24 for opaque JPEG).
  // Malformed input logs an error, returns false and leaves the texture unchanged.
  bool LoadImage(std::span<const std::uint8_t> bytes, bool markNonReadable = false);
  std::vector<std::uint8_t> EncodeToPNG() const;
  std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;

 private:
  bool CheckWritable(const char* operation) const;
  bool CheckReadable(const char* operation) const;
  static std::shared_ptr<Texture2D> MakeBuiltin(const char* name, int size, Color32 a, Color32 b, FilterMode filter);

  bool mipChain_ = false;
  bool linear_ = false;
  bool readable_ = true;
  bool readOnly_ = false;
  bool destroyed_ = false;
};

// True for a texture that exists and has not been destroyed.
inline bool IsAlive(const std::shared_ptr<Texture2D>& texture) { return texture && !texture->isDestroyed(); }

}  // namespace engine

#pragma once
// A FreeType face whose glyphs are rasterised once per (code point, pixel size, bold) into the
// font's own atlas texture: white texels whose alpha is the glyph's coverage. A code point the
// face lacks, or any glyph of a font that failed to load, is drawn as a hollow box (logged once).
// A font and its atlas belong to the player that loaded them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Texture2D.h"

namespace engine {

class Font {
 public:
  struct Glyph {
    // Atlas texels (x, y = bottom row) of the bitmap; empty for whitespace.
    int atlasX = 0, atlasY = 0, width = 0, height = 0;
    // Bitmap placement from the pen position on the baseline, in pixels (y up).
    int bearingX = 0, bearingY = 0;
    float advance = 0;
    bool missing = false;
  };

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Null with an error logged when the file cannot be opened as a font.
  static std::shared_ptr<Font> CreateFromFile(const std::string& path, int faceIndex = 0);
  // A font read from the bytes of a font file, which it keeps; `path` names it. Null with an
  // error logged when the bytes are not a font.
  static std::shared_ptr<Font> CreateFromMemory(std::string path, std::string bytes, int faceIndex = 0);
  // The current player's CJK system font (outside a player a new one); when it is absent, a
  // face-less font that draws boxes (error logged once per player).
  static std::shared_ptr<Font> defaultFont();
  // A font without a face: every glyph is a hollow box (what text falls back to without fonts).
  static std::shared_ptr<Font> CreateBoxFont(std::string name);
  static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  bool hasFace() const { return face_ != nullptr; }
  bool HasCharacter(char32_t codePoint) const;

  const Glyph& GetGlyph(char32_t codePoint, int pixelSize, bool bold = false);
  // Baseline-to-baseline distance, ascender and descender (negative) at a pixel size.
  float LineHeight(int pixelSize);
  float Ascender(int pixelSize);
  float Descender(int pixelSize);

  // The atlas; its texels never move, but it may grow, which bumps `version` (normalised UVs change).
  const std::shared_ptr<Texture2D>& texture() const { return atlas_; }
  std::uint32_t version() const { return version_; }
  // Bitmaps rendered so far (cached glyphs are not counted again).
  int rasterisedGlyphCount() const { return rasterised_; }

 private:
  Font() = default;
  static std::shared_ptr<Font> Open(std::string path, std::string bytes, bool fromMemory, int faceIndex);
  struct Metrics {
    float lineHeight, ascender, descender;
  };
  const Metrics& MetricsFor(int pixelSize);
  bool SetSize(int pixelSize);
  bool Reserve(int w, int h, int& x, int& y);
  void Blit(int x, int y, int w, int h, const std::uint8_t* coverage, int pitch);
  Glyph MakeBox(int pixelSize);

  std::string name_;
  std::string path_;
  std::string bytes_;        // the face's file in memory, for fonts made from bytes
  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
  int currentSize_ = 0;
  std::shared_ptr<Texture2D> atlas_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  std::uint32_t version_ = 0;
  int rasterised_ = 0;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::unordered_map<int, Metrics> metrics_;
  std::unordered_map<char32_t, bool> reportedMissing_;
};

}  // namespace engine

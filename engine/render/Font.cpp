/*
 * Opens a font through FreeType, or makes one without a face, and turns requested code points into
 * glyph records backed by rectangles in a growing atlas. GetGlyph is the centre: it looks in the
 * cache, then sizes the face, loads and renders the glyph, has Reserve find room and Blit copy the
 * coverage. Where the face cannot deliver a glyph, MakeBox goes through the same Reserve and Blit.
 * The face holds one pixel size at a time, so SetSize must succeed before metrics are read or a
 * glyph is loaded.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/base/Debug.h"
#include "engine/loop/Player.h"

namespace engine {
namespace {
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasStartHeight = 512;
constexpr int kAtlasMaxHeight = 8192;

FT_Face AsFace(void* f) { return static_cast<FT_Face>(f); }

// Packs the code point from bit 24 up, the size in bits 1 to 23 and bold in bit 0, so variants of
// a glyph never share a key. 'A' (0x41) at size 16 in bold gives 0x41000021.
std::uint64_t GlyphKey(char32_t cp, int size, bool bold) {
  return (static_cast<std::uint64_t>(cp) << 24) | (static_cast<std::uint64_t>(size & 0x7FFFFF) << 1) | (bold ? 1 : 0);
}

bool IsWhitespace(char32_t cp) {
  return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == 0x3000 || cp == 0xA0;
}
}  // namespace

// The face goes first because closing the library also frees its faces. Either pointer may be
// null: a box font has neither, and a failed Open leaves just the library.
Font::~Font() {
  if (face_) FT_Done_Face(AsFace(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

std::shared_ptr<Font> Font::Open(std::string path, std::string bytes, bool fromMemory, int faceIndex) {
  std::shared_ptr<Font> font(new Font());
  font->path_ = std::move(path);
  font->bytes_ = std::move(bytes);  // FreeType reads a memory face from here for its whole life
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    Debug::LogError("Font: FreeType could not start");
    return nullptr;
  }
  font->library_ = lib;
  FT_Face face = nullptr;
  const FT_Error opened = fromMemory ? FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(font->bytes_.data()),
                                                          static_cast<FT_Long>(font->bytes_.size()), faceIndex, &face)
                                     : FT_New_Face(lib, font->path_.c_str(), faceIndex, &face);
  // Returning here drops the only owner of the half-built font, whose destructor closes the
  // library; face_ is still null, so no face is released.
  if (opened != 0) {
    Debug::LogError(std::string(fromMemory ? "Font: cannot read font '" : "Font: cannot load font file '") +
                    font->path_ + "'");
    return nullptr;
  }
  font->face_ = face;
  font->name_ = face->family_name ? face->family_name : font->path_;
  font->atlas_ = std::make_shared<Texture2D>(kAtlasWidth, kAtlasStartHeight);
  font->atlas_->SetName("Font Texture " + font->name_);
  font->atlas_->SetWrapMode(TextureWrapMode::Clamp);
  return font;
}

std::shared_ptr<Font> Font::CreateFromFile(const std::string& path, int faceIndex) {
  return Open(path, {}, false, faceIndex);
}

std::shared_ptr<Font> Font::CreateFromMemory(std::string path, std::string bytes, int faceIndex) {
  return Open(std::move(path), std::move(bytes), true, faceIndex);
}

namespace {
std::shared_ptr<Font> LoadDefaultFont() {
  if (auto f = Font::CreateFromFile(Font::kDefaultFontPath)) return f;
  Debug::LogError("Font: default font missing; text is drawn as boxes");
  return Font::CreateBoxFont("Missing Font");
}

// Each player draws with a default font of its own, so glyph atlases never cross players.
struct DefaultFont {
  explicit DefaultFont(Player&) : font(LoadDefaultFont()) {}
  std::shared_ptr<Font> font;
};
}  // namespace

std::shared_ptr<Font> Font::defaultFont() {
  Player* player = Player::Current();
  return player ? player->Service<DefaultFont>().font : LoadDefaultFont();
}

std::shared_ptr<Font> Font::CreateBoxFont(std::string name) {
  std::shared_ptr<Font> boxes(new Font());
  boxes->name_ = std::move(name);
  boxes->atlas_ = std::make_shared<Texture2D>(kAtlasWidth, kAtlasStartHeight);
  boxes->atlas_->SetWrapMode(TextureWrapMode::Clamp);
  return boxes;
}

// FreeType reports a character the face lacks as glyph index 0.
bool Font::HasCharacter(char32_t cp) const { return face_ && FT_Get_Char_Index(AsFace(face_), cp) != 0; }

bool Font::SetSize(int pixelSize) {
  if (!face_) return false;
  if (currentSize_ == pixelSize) return true;
  if (FT_Set_Pixel_Sizes(AsFace(face_), 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  // Recorded only after FreeType accepts the size, so a refused size is tried again instead of
  // being taken for the current one.
  currentSize_ = pixelSize;
  return true;
}

const Font::Metrics& Font::MetricsFor(int pixelSize) {
  auto it = metrics_.find(pixelSize);
  if (it != metrics_.end()) return it->second;
  // Estimates for a font without a face or for a size it refuses: size 20 gives a line height of
  // 24, an ascender of 18 and a descender of -6. They are cached like real metrics.
  Metrics m{pixelSize * 1.2f, pixelSize * 0.9f, -pixelSize * 0.3f};
  if (SetSize(pixelSize)) {
    const FT_Size_Metrics& sm = AsFace(face_)->size->metrics;
    // FreeType gives these in 1/64 pixel units.
    m = {sm.height / 64.0f, sm.ascender / 64.0f, sm.descender / 64.0f};
  }
  return metrics_.emplace(pixelSize, m).first->second;
}

float Font::LineHeight(int pixelSize) { return MetricsFor(pixelSize).lineHeight; }
float Font::Ascender(int pixelSize) { return MetricsFor(pixelSize).ascender; }
float Font::Descender(int pixelSize) { return MetricsFor(pixelSize).descender; }

// Shelf packing into a fixed-width atlas that doubles its height when full; the old rows keep
// their texel positions, so cached glyph rectangles stay valid.
bool Font::Reserve(int w, int h, int& x, int& y) {
  // A glyph needs a free texel on both sides, so the widest that fits is 1022.
  if (w + 2 > kAtlasWidth) return false;
  // The shelf is full: the next one starts one texel above the tallest glyph of this one.
  if (shelfX_ + w + 1 > kAtlasWidth) {
    shelfY_ += shelfHeight_ + 1;
    shelfX_ = 1;
    shelfHeight_ = 0;
  }
  // A loop, since one doubling may not make room for a tall glyph. On failure x and y stay unset,
  // so callers must check the result.
  while (shelfY_ + h + 1 > atlas_->height()) {
    int newHeight = atlas_->height() * 2;
    if (newHeight > kAtlasMaxHeight) return false;
    std::vector<Color32> old = atlas_->GetPixels32();
    int oldHeight = atlas_->height();
    atlas_->Reinitialize(kAtlasWidth, newHeight);
    atlas_->SetPixels32(0, 0, kAtlasWidth, oldHeight, old);
    ++version_;
  }
  x = shelfX_;
  y = shelfY_;
  // The extra texel keeps neighbours apart: a glyph 10 wide placed at 1 puts the next at 12.
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

// Writes coverage rows (top row first, as FreeType gives them) into the atlas, bottom row first.
void Font::Blit(int x, int y, int w, int h, const std::uint8_t* coverage, int pitch) {
  auto texels = atlas_->GetRawPixels32();
  const int aw = atlas_->width();
  for (int row = 0; row < h; ++row) {
    const std::uint8_t* src = coverage + static_cast<std::ptrdiff_t>(row) * pitch;
    // Flips the rows: with y = 10 and h = 3, source row 0 lands in atlas row 12 and row 2 in row
    // 10.
    Color32* dst = texels.data() + static_cast<std::size_t>(y + h - 1 - row) * aw + x;
    for (int col = 0; col < w; ++col) dst[col] = {255, 255, 255, src[col]};
  }
  atlas_->Apply(false);
}

// Builds the hollow box from the size alone, standing on the baseline. Without a face, size 24
// gives a box 12 wide and 17 high with a frame 2 texels thick and an advance of 15.
Font::Glyph Font::MakeBox(int pixelSize) {
  Glyph g;
  const auto& m = MetricsFor(pixelSize);
  int w = std::max(3, pixelSize / 2), h = std::max(3, static_cast<int>(m.ascender * 0.8f));
  g.advance = static_cast<float>(w + std::max(1, pixelSize / 8));
  g.bearingX = std::max(1, pixelSize / 16);
  g.bearingY = h;
  g.missing = true;
  int x, y;
  // With no room the glyph keeps its advance but has zero width and height, so text still spaces
  // correctly.
  if (!Reserve(w, h, x, y)) return g;
  std::vector<std::uint8_t> box(static_cast<std::size_t>(w) * h, 0);
  int t = std::max(1, pixelSize / 12);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      if (r < t || r >= h - t || c < t || c >= w - t) box[static_cast<std::size_t>(r) * w + c] = 255;
  Blit(x, y, w, h, box.data(), w);
  ++rasterised_;
  g.atlasX = x;
  g.atlasY = y;
  g.width = w;
  g.height = h;
  return g;
}

const Font::Glyph& Font::GetGlyph(char32_t cp, int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  const std::uint64_t key = GlyphKey(cp, pixelSize, bold);
  // Entries are never erased, and an unordered_map keeps references valid as it grows, so a
  // returned glyph lives as long as the font.
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph g;
  FT_UInt index = face_ ? FT_Get_Char_Index(AsFace(face_), cp) : 0;
  // Handled before the missing-glyph test, so a space the face lacks gets an estimated advance
  // instead of a box and a warning.
  if (IsWhitespace(cp)) {
    if (index && SetSize(pixelSize) && FT_Load_Glyph(AsFace(face_), index, FT_LOAD_DEFAULT) == 0)
      g.advance = AsFace(face_)->glyph->advance.x / 64.0f;
    else
      g.advance = cp == 0x3000 ? static_cast<float>(pixelSize) : pixelSize * 0.3f;
    if (cp == '\n' || cp == '\r') g.advance = 0;
    return glyphs_.emplace(key, g).first->second;
  }
  if (index == 0 || !SetSize(pixelSize) || FT_Load_Glyph(AsFace(face_), index, FT_LOAD_DEFAULT) != 0) {
    // The record is per code point, so other sizes and bold do not warn again. A font without a
    // face draws its boxes silently.
    if (face_ && !reportedMissing_[cp]) {
      reportedMissing_[cp] = true;
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
      Debug::LogWarning("Font '" + name_ + "' has no glyph for " + code + "; drawing a box");
    }
    return glyphs_.emplace(key, MakeBox(pixelSize)).first->second;
  }
  FT_GlyphSlot slot = AsFace(face_)->glyph;
  // Must come before rendering, while the slot still holds an outline. The strength is in 1/64
  // pixels, so size * 2 widens by size / 32 pixels, the amount added to the advance below: 1 pixel
  // at size 32.
  if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_EmboldenXY(&slot->outline, pixelSize * 2, 0);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyphs_.emplace(key, MakeBox(pixelSize)).first->second;
  const FT_Bitmap& bm = slot->bitmap;
  g.advance = slot->advance.x / 64.0f + (bold ? pixelSize / 32.0f : 0.0f);
  g.bearingX = slot->bitmap_left;
  g.bearingY = slot->bitmap_top;
  g.width = static_cast<int>(bm.width);
  g.height = static_cast<int>(bm.rows);
  if (g.width > 0 && g.height > 0) {
    int x, y;
    if (Reserve(g.width, g.height, x, y)) {
      Blit(x, y, g.width, g.height, bm.buffer, bm.pitch);
      g.atlasX = x;
      g.atlasY = y;
      ++rasterised_;
    } else {
      Debug::LogError("Font '" + name_ + "': glyph atlas is full");
      // The glyph is cached without a bitmap, so this error appears once per key and the glyph is
      // not rendered again.
      g.width = g.height = 0;
    }
  }
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine

/*
 * Converts between colour texts and Color values. Hex digits and table names both end as one
 * integer with red in the top byte and alpha in the lowest, which FromRgba splits. The UTF-16 and
 * bool forms pass through the same parser, and the writers build their text channel by channel.
 */
#include "engine/render/ColorUtility.h"

#include <array>
#include <cstdint>

#include "engine/base/Hex.h"

namespace engine {
namespace {

struct NamedColor {
  std::string_view name;
  std::uint32_t rgba;
};

// Names must be lower case here, because the lookup folds only the input text.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", 0xff0000ff},       {"cyan", 0x00ffffff},    {"blue", 0x0000ffff},   {"darkblue", 0x0000a0ff},
    {"lightblue", 0xadd8e6ff}, {"purple", 0x800080ff},  {"yellow", 0xffff00ff}, {"lime", 0x00ff00ff},
    {"fuchsia", 0xff00ffff},   {"white", 0xffffffff},   {"silver", 0xc0c0c0ff}, {"grey", 0x808080ff},
    {"black", 0x000000ff},     {"orange", 0xffa500ff},  {"brown", 0xa52a2aff},  {"maroon", 0x800000ff},
    {"green", 0x008000ff},     {"olive", 0x808000ff},   {"navy", 0x000080ff},   {"teal", 0x008080ff},
    {"aqua", 0x00ffffff},      {"magenta", 0xff00ffff},
}};

Color FromRgba(std::uint32_t rgba) {
  // Each cast keeps the low byte after its shift: 0xffa500ff splits into ff, a5, 00, ff.
  return Color32{static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                 static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Hex2(float v) {
  // Any channel value is put in the red slot, so that the conversion to Color32 makes the byte.
  const Color32 c = Color(v, 0, 0, 0);
  return HexText(std::span(&c.r, 1), HexCase::Upper);
}

}  // namespace

std::optional<Color> ColorUtility::ParseHtmlString(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] == '#') {
    std::string_view hex = text.substr(1);
    // The length limit also ensures that the digits fit the 32-bit value.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : hex) {
      int d = HexDigitValue(c);
      if (d < 0) return std::nullopt;
      value = value << 4 | static_cast<std::uint32_t>(d);
    }
    if (hex.size() <= 4) {
      // Short forms: every digit doubles (#f80 = #ff8800).
      std::uint32_t wide = 0;
      // Digits are taken from the highest down: #f80c uses shifts 12, 8, 4 and 0, giving
      // 0xff8800cc.
      for (std::size_t i = 0; i < hex.size(); ++i) {
        std::uint32_t d = (value >> (4 * (hex.size() - 1 - i))) & 15;
        wide = wide << 8 | (d << 4 | d);
      }
      value = wide;
    }
    // Forms without alpha become opaque. This runs after the widening, so 0xff8800 becomes
    // 0xff8800ff for both lengths.
    if (hex.size() == 3 || hex.size() == 6) value = value << 8 | 0xff;
    return FromRgba(value);
  }
  for (const NamedColor& named : kNamedColors) {
    // Equal lengths keep the index into the table name in range.
    if (named.name.size() != text.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < text.size() && same; ++i) same = Lower(text[i]) == named.name[i];
    if (same) return FromRgba(named.rgba);
  }
  return std::nullopt;
}

std::optional<Color> ColorUtility::ParseHtmlString(std::u16string_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (char16_t c : text) {
    // Refused before the cast, which would drop the high byte: U+0172 would turn into 'r' and
    // could complete "red".
    if (c > 0x7f) return std::nullopt;
    narrow.push_back(static_cast<char>(c));
  }
  return ParseHtmlString(std::string_view(narrow));
}

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
  auto parsed = ParseHtmlString(text);
  // On failure `color` keeps its old value, so a caller can preset a default.
  if (parsed) color = *parsed;
  return parsed.has_value();
}

std::string ColorUtility::ToHtmlStringRGB(Color color) { return Hex2(color.r) + Hex2(color.g) + Hex2(color.b); }

std::string ColorUtility::ToHtmlStringRGBA(Color color) { return ToHtmlStringRGB(color) + Hex2(color.a); }

}  // namespace engine

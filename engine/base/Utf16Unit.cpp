#include "engine/base/Utf16Unit.h"

namespace engine {

std::optional<char16_t> SingleUtf16Unit(std::string_view utf8) noexcept {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  const auto continuation = [&](std::size_t i) { return (byte(i) & 0xC0u) == 0x80u; };
  if (utf8.size() == 1 && byte(0) < 0x80u) return static_cast<char16_t>(byte(0));
  if (utf8.size() == 2 && (byte(0) & 0xE0u) == 0xC0u && continuation(1)) {
    const unsigned cp = ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
    if (cp >= 0x80u) return static_cast<char16_t>(cp);  // shorter forms are overlong
  }
  if (utf8.size() == 3 && (byte(0) & 0xF0u) == 0xE0u && continuation(1) && continuation(2)) {
    const unsigned cp = ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    if (cp >= 0x800u && (cp < 0xD800u || cp > 0xDFFFu)) return static_cast<char16_t>(cp);
  }
  return std::nullopt;
}

std::string Utf16UnitToUtf8(char16_t unit) { return Utf16ToUtf8(std::u16string_view(&unit, 1)); }

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace engine

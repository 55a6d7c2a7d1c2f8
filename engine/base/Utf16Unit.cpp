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

std::string Utf16UnitToUtf8(char16_t unit) {
  unsigned cp = unit;
  if (cp >= 0xD800u && cp <= 0xDFFFu) cp = 0xFFFDu;
  std::string out;
  if (cp < 0x80u) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800u) {
    out.push_back(static_cast<char>(0xC0u | (cp >> 6)));
    out.push_back(static_cast<char>(0x80u | (cp & 0x3Fu)));
  } else {
    out.push_back(static_cast<char>(0xE0u | (cp >> 12)));
    out.push_back(static_cast<char>(0x80u | ((cp >> 6) & 0x3Fu)));
    out.push_back(static_cast<char>(0x80u | (cp & 0x3Fu)));
  }
  return out;
}

}  // namespace engine

#pragma once
// One UTF-16 code unit (a character of the game's 16-bit strings) to and from UTF-8 text.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The code unit `utf8` spells, when it is exactly one well-formed character of the Basic
// Multilingual Plane; nullopt for empty text, several characters, a character that needs a
// surrogate pair, or malformed UTF-8.
std::optional<char16_t> SingleUtf16Unit(std::string_view utf8) noexcept;
// The UTF-8 text of one code unit; a lone surrogate becomes U+FFFD.
std::string Utf16UnitToUtf8(char16_t unit);

}  // namespace engine

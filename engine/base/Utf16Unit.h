#pragma once
// UTF-16 code units (the characters of the game's 16-bit strings) to and from UTF-8 text.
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
// The UTF-8 text of UTF-16 text: surrogate pairs join, lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace engine

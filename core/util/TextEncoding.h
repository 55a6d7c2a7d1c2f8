#pragma once
// UTF-8 and UTF-16 conversions; the game's texts are indexed in UTF-16 code units.
#include <string>
#include <string_view>

// Invalid sequences become U+FFFD, never a failure.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

#pragma once
// Base64 of RFC 4648: the standard alphabet, "=" padding, no line breaks.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base64 {

std::string Encode(std::span<const std::uint8_t> bytes);
// Strict: a length that is not a multiple of four, a character outside the alphabet (white space
// included) or "=" anywhere but in the last one or two places raises FormatException.
std::vector<std::uint8_t> Decode(std::string_view text);

}  // namespace base64

#pragma once
// URL form encoding: ASCII letters, digits and - _ . ! * ( ) stay, the space becomes "+", every
// other byte of the UTF-8 text "%XX" with upper-case hexadecimal digits.
#include <string>
#include <string_view>

namespace url_form {

std::string Encode(std::string_view utf8);
// "+" becomes a space and "%" with two hexadecimal digits a byte; any other "%" stays as it is.
// The bytes are read as UTF-8 (invalid sequences as U+FFFD).
std::string Decode(std::string_view text);

}  // namespace url_form

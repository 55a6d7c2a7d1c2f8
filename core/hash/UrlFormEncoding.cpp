/*
 * Converts text to and from the URL form encoding, working byte by byte on UTF-8. Both directions
 * pass through ValidUtf8: Encode before it escapes, Decode after it has collected the bytes, so a
 * character spread over several escapes is checked as a whole.
 */
#include "core/hash/UrlFormEncoding.h"

#include "core/binary/Utf8Text.h"

namespace url_form {

namespace {

bool Unchanged(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '!' || c == '*' || c == '(' || c == ')';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// A literal plus is escaped, which keeps it apart from an encoded space: "a é+" becomes
// "a+%C3%A9%2B".
std::string Encode(std::string_view utf8) {
  static constexpr char digits[] = "0123456789ABCDEF";
  const std::string text = ValidUtf8(utf8);
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (Unchanged(c)) {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

std::string Decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      bytes += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      // "%4A" gives 4 * 16 + 10 = 74, the letter J.
      bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      bytes += c;
    }
  }
  return ValidUtf8(bytes);
}

}  // namespace url_form

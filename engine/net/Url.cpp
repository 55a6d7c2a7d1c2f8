/*
 * Escapes and unescapes URL text and inserts path segments or query parameters into an existing
 * URL. The append functions cut the URL where the new part belongs, add it escaped, and put the
 * rest back unchanged.
 */
#include "engine/net/Url.h"

#include "engine/base/Hex.h"

namespace engine {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Splits off "?query#fragment" (or "#fragment") so path edits happen before it.
std::string_view::size_type SuffixStart(std::string_view url) {
  const auto at = url.find_first_of("?#");
  return at == std::string_view::npos ? url.size() : at;
}

}  // namespace

std::string EscapeUrlComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += HexText(std::span(&c, 1), HexCase::Upper);
    }
  }
  return out;
}

std::string EscapePathSegment(std::string_view segment) {
  if (segment == ".") return "%2E";
  if (segment == "..") return "%2E%2E";
  return EscapeUrlComponent(segment);
}

bool UnescapeUrlComponent(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (std::string_view::size_type i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // An escape needs three characters from the "%" on, so "%4" at the end is refused before the
    // reads below go out of range.
    if (text.size() - i < 3) return false;
    const int high = HexDigitValue(text[i + 1]);
    const int low = HexDigitValue(text[i + 2]);
    if (high < 0 || low < 0) return false;
    // "%2F" gives 2 * 16 + 15 = 47, which is "/".
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

std::string AppendPathSegments(std::string_view base, std::initializer_list<std::string_view> segments) {
  const auto split = SuffixStart(base);
  std::string out(base.substr(0, split));
  for (const std::string_view segment : segments) {
    if (out.empty() || out.back() != '/') out += '/';
    out += EscapePathSegment(segment);
  }
  out += base.substr(split);
  return out;
}

std::string AppendQueryParameter(std::string_view url, std::string_view key, std::string_view value) {
  const auto hash = url.find('#');
  // Without a "#", hash is npos and the head is the whole URL.
  const std::string_view head = url.substr(0, hash);
  std::string out(head);
  if (head.find('?') == std::string_view::npos) {
    // "h/a" gains "?", "h/a?x=1" gains "&", and "h/a?" gains neither. The back() calls are safe
    // because a head containing "?" is not empty.
    out += '?';
  } else if (out.back() != '?' && out.back() != '&') {
    out += '&';
  }
  out += EscapeUrlComponent(key);
  out += '=';
  out += EscapeUrlComponent(value);
  if (hash != std::string_view::npos) out += url.substr(hash);
  return out;
}

}  // namespace engine

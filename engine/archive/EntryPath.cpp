/*
 * Checks archive entry names and rebuilds them as relative paths. CheckEntryName first requires
 * valid UTF-8 through IsValidUtf8, then rejects NUL bytes and rooted names, and last walks the
 * levels, joining the kept ones with "/". The result starts as Skip, which is what an empty name
 * returns.
 */
#include "engine/archive/EntryPath.h"

#include <cstdint>

namespace engine {

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by sequence length, so its first two slots are padding. Bytes E2 82 AC
    // build 0x2, 0x82, 0x20AC, which clears 0x800; C0 80 builds 0, below 0x80, and fails.
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

EntryPath CheckEntryName(std::string_view name) {
  EntryPath result;
  auto refuse = [&](std::string why) {
    result.status = EntryPathStatus::Refused;
    // Drops levels already joined: in "a/../b" the "a" was added before ".." was met.
    result.relative.clear();
    result.error = std::move(why);
    return result;
  };
  if (name.empty()) return result;
  if (!IsValidUtf8(name)) return refuse("name is not valid UTF-8");
  if (name.find('\0') != std::string_view::npos) return refuse("name holds a NUL byte");
  const auto isSeparator = [](char c) { return c == '/' || c == '\\'; };
  if (isSeparator(name.front())) return refuse("absolute path");
  // "C:" first levels are drive-rooted on Windows.
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
    return refuse("drive-qualified path");
  }
  result.endsWithSeparator = isSeparator(name.back());
  std::size_t start = 0;
  // The name a\b//./c/ splits into a, b, empty, ".", c and empty, which gives "a/b/c". When start
  // equals the size, the level is empty and adds nothing.
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !isSeparator(name[end])) ++end;
    const std::string_view level = name.substr(start, end - start);
    // Refused even where the climb would stay inside, as in "a/..".
    if (level == "..") return refuse("path climbs out of the target folder");
    if (!level.empty() && level != ".") {
      if (!result.relative.empty()) result.relative += '/';
      result.relative += level;
    }
    start = end + 1;
  }
  result.status = result.relative.empty() ? EntryPathStatus::Skip : EntryPathStatus::Ok;
  return result;
}

}  // namespace engine

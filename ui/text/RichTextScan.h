#pragma once
// Scanners over UTF-16 text for the clickable-link component: the "<u>…</u>" link marks, the
// colour tags in effect at a point, and the counting text whose glyphs end at a point. They are
// hand-written because the patterns are small and std::regex has no UTF-16 form.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace richtext {

// One "<u>(.*?)</u>" match: the shortest span, case-sensitive, whose inner text holds no line feed.
struct LinkMark {
  std::size_t start = 0;       // index of "<u>"
  std::size_t innerStart = 0;  // index just after "<u>"
  std::size_t innerLength = 0;
  std::size_t end = 0;  // index just after "</u>"
};
std::vector<LinkMark> FindLinkMarks(std::u16string_view text);

// Every match of "<[^>]*>" from `from` on, in order.
struct TagSpan {
  std::size_t start = 0, length = 0;
};
std::vector<TagSpan> FindTags(std::u16string_view text, std::size_t from = 0);

// The colour on top of a stack that starts with `defaultColor`, after every
// "<color\s*=\s*([^>]+)>" (pushes its value, or repeats the top when the value does not parse)
// and "</color>" (pops, never the starting colour) of `prefix`, case-insensitive.
engine::Color GetActiveTextColor(std::u16string_view prefix, engine::Color defaultColor);

// A colour tag's value: trimmed of white space, then of apostrophes and double quotes.
std::u16string_view TrimColorValue(std::u16string_view value);

// The first `end` units of `text` followed by every tag of `text` from `end` on: the glyphs
// before `end` with the tags after it in the same state as in the whole text.
std::u16string BuildVertexCountText(std::u16string_view text, std::size_t end);

bool IsUnicodeWhiteSpace(char16_t c);

}  // namespace richtext

/*
 * Finds a line that begins with punctuation and describes the single break to remove or insert so
 * that a preceding character moves down with it. FirstEdit tries the lines in order through
 * EditForLine, and Apply carries out the result. Apply shifts the text behind the edit, so the
 * line starts must be computed again before the next search.
 */
#include "ui/text/PunctuationScan.h"

#include <algorithm>

#include <unicode/uchar.h>

namespace punctuation {
namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Start of the code point whose last unit is at `index`.
std::size_t CodePointStartEndingAt(std::u16string_view text, std::size_t index) {
  return index > 0 && IsLow(text[index]) && IsHigh(text[index - 1]) ? index - 1 : index;
}

}  // namespace

bool IsPunctuation(char32_t cp) { return u_ispunct(static_cast<UChar32>(cp)) != 0; }

char32_t CodePointAt(std::u16string_view text, std::size_t i) {
  const char16_t u = text[i];
  // A surrogate without its partner is returned as it stands, which keeps the read inside the
  // text.
  if (IsHigh(u) && i + 1 < text.size() && IsLow(text[i + 1]))
    return 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
  return u;
}

std::optional<Edit> EditForLine(std::u16string_view text, std::span<const int> lineStarts, std::size_t line) {
  // A line start of 0 has nothing before it, and p - 1 below would wrap around.
  if (line == 0 || line >= lineStarts.size() || lineStarts[line] <= 0) return std::nullopt;
  const auto p = static_cast<std::size_t>(lineStarts[line]);
  if (p >= text.size() || !IsPunctuation(CodePointAt(text, p))) return std::nullopt;
  std::size_t k = p - 1;
  // Walks back over the punctuation run. For "abc,d" with a line starting at 3, k is 2 and 'c' is
  // no punctuation, so a break goes in at 2: "ab", then "c,d". For "abc\n,d" with the start at 4,
  // k 3 is the break itself and is removed.
  while (k > 0) {
    if (text[k] == u'\n' || text[k] == u'\r') return Edit{Edit::Kind::RemoveBreak, k};
    const std::size_t start = CodePointStartEndingAt(text, k);
    if (IsPunctuation(CodePointAt(text, start))) {
      // Punctuation at the very start ends the walk here, before start - 1 can wrap.
      if (start == 0) return std::nullopt;
      k = start - 1;
      continue;
    }
    // Moving a character that already starts a line would only add an empty line.
    if (start == 0 || std::find(lineStarts.begin(), lineStarts.end(), static_cast<int>(start)) != lineStarts.end())
      return std::nullopt;
    return Edit{Edit::Kind::InsertBreak, start};
  }
  return std::nullopt;  // the run reaches the text's start: nothing to carry
}

std::optional<Edit> FirstEdit(std::u16string_view text, std::span<const int> lineStarts) {
  for (std::size_t line = 1; line < lineStarts.size(); ++line)
    if (auto edit = EditForLine(text, lineStarts, line)) return edit;
  return std::nullopt;
}

void Apply(std::u16string& text, const Edit& edit) {
  if (edit.kind == Edit::Kind::RemoveBreak)
    text.erase(edit.at, 1);
  else
    text.insert(edit.at, 1, u'\n');
}

}  // namespace punctuation

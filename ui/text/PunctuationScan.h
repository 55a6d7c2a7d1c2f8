#pragma once
// The one edit a wrap pass makes: where a line after the first begins with punctuation (Unicode
// general category P*, read by code point), the explicit break right before its punctuation run
// is removed, or a break is inserted before the character that precedes the run.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace punctuation {

bool IsPunctuation(char32_t codePoint);
// The code point that starts at `index` (a surrogate pair read as one).
char32_t CodePointAt(std::u16string_view text, std::size_t index);

struct Edit {
  enum class Kind { RemoveBreak, InsertBreak } kind;
  std::size_t at;
};

// The edit for the line that starts at lineStarts[line], if it begins with punctuation and a
// character can be carried: none when the run reaches the text's start or the character before
// it already starts a line (the text is narrower than it and its punctuation).
std::optional<Edit> EditForLine(std::u16string_view text, std::span<const int> lineStarts, std::size_t line);

// The first edit, in line order, that the lines of a layout of `text` need.
std::optional<Edit> FirstEdit(std::u16string_view text, std::span<const int> lineStarts);

void Apply(std::u16string& text, const Edit& edit);

}  // namespace punctuation

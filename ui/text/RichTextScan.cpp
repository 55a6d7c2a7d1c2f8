/*
 * Scans UTF-16 text for link marks and tags, with positions counted in code units so that they can
 * cut the same text again. Each scanner moves one cursor from left to right and resumes after what
 * it has consumed. No state is kept between calls, and the views returned point into the caller's
 * text.
 */
#include "ui/text/RichTextScan.h"

#include <algorithm>
#include <optional>

#include "engine/render/ColorUtility.h"

namespace richtext {
namespace {

char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// Only `text` is folded, and only for A to Z, so `word` must be given in lower case. `at` must not
// be past the end, because the subtraction is unsigned.
bool StartsWithNoCase(std::u16string_view text, std::size_t at, std::u16string_view word) {
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (Lower(text[at + i]) != word[i]) return false;
  return true;
}

std::size_t SkipWhite(std::u16string_view text, std::size_t i) {
  while (i < text.size() && IsUnicodeWhiteSpace(text[i])) ++i;
  return i;
}

}  // namespace

bool IsUnicodeWhiteSpace(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::vector<LinkMark> FindLinkMarks(std::u16string_view text) {
  static constexpr std::u16string_view kOpen = u"<u>", kClose = u"</u>";
  std::vector<LinkMark> marks;
  std::size_t i = 0;
  while ((i = text.find(kOpen, i)) != std::u16string_view::npos) {
    const std::size_t inner = i + kOpen.size();
    const std::size_t close = text.find(kClose, inner);
    const std::size_t feed = text.find(u'\n', inner);
    if (close == std::u16string_view::npos) break;  // no later "<u>" can close either
    // Without a line feed, `feed` is npos, the largest value, and the test fails. In
    // "<u>a\n<u>b</u>" the feed at 4 comes before the close at 9, so the scan resumes at 5 and
    // finds the second mark.
    if (feed < close) {
      // "." stops at the line feed, so no mark that opens before it can close.
      i = feed + 1;
      continue;
    }
    marks.push_back({i, inner, close - inner, close + kClose.size()});
    i = close + kClose.size();
  }
  return marks;
}

std::vector<TagSpan> FindTags(std::u16string_view text, std::size_t from) {
  std::vector<TagSpan> tags;
  std::size_t i = from;
  while (i < text.size() && (i = text.find(u'<', i)) != std::u16string_view::npos) {
    // A second "<" before the ">" belongs to the same tag: "a<b<i>" gives one span, start 1 and
    // length 5.
    const std::size_t close = text.find(u'>', i + 1);
    if (close == std::u16string_view::npos) break;
    tags.push_back({i, close - i + 1});
    i = close + 1;
  }
  return tags;
}

std::u16string_view TrimColorValue(std::u16string_view v) {
  while (!v.empty() && IsUnicodeWhiteSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsUnicodeWhiteSpace(v.back())) v.remove_suffix(1);
  // Quotes come off after the white space, so blanks inside the quotes stay in the value.
  auto quote = [](char16_t c) { return c == u'\'' || c == u'"'; };
  while (!v.empty() && quote(v.front())) v.remove_prefix(1);
  while (!v.empty() && quote(v.back())) v.remove_suffix(1);
  return v;
}

engine::Color GetActiveTextColor(std::u16string_view prefix, engine::Color defaultColor) {
  std::vector<engine::Color> stack{defaultColor};
  std::size_t i = 0;
  while (i < prefix.size() && (i = prefix.find(u'<', i)) != std::u16string_view::npos) {
    if (StartsWithNoCase(prefix, i, u"<color")) {
      std::size_t k = SkipWhite(prefix, i + 6);
      if (k < prefix.size() && prefix[k] == u'=') {
        const std::size_t valueStart = SkipWhite(prefix, k + 1);
        const std::size_t close = prefix.find(u'>', valueStart);
        // [^>]+ needs one character; white space after "=" may be given back to it.
        std::size_t from = valueStart;
        if (close != std::u16string_view::npos && close == valueStart && valueStart > k + 1) from = close - 1;
        if (close != std::u16string_view::npos && close > from) {
          const std::optional<engine::Color> parsed =
              engine::ColorUtility::ParseHtmlString(TrimColorValue(prefix.substr(from, close - from)));
          // A value that does not parse still pushes, so that its own closing tag does not pop the
          // colour of an enclosing tag.
          stack.push_back(parsed ? *parsed : stack.back());
          i = close + 1;
          continue;
        }
      }
    } else if (StartsWithNoCase(prefix, i, u"</color>")) {
      if (stack.size() > 1) stack.pop_back();
      i += 8;
      continue;
    }
    // One unit only, so that a colour tag beginning inside a rejected "<" is still found.
    ++i;
  }
  return stack.back();
}

std::u16string BuildVertexCountText(std::u16string_view text, std::size_t end) {
  end = std::min(end, text.size());
  std::u16string out(text.substr(0, end));
  // For "a<b>c</b>" and `end` 4 this appends "</b>" to "a<b>".
  for (const TagSpan& tag : FindTags(text, end)) out.append(text.substr(tag.start, tag.length));
  return out;
}

}  // namespace richtext

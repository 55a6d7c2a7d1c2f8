// libFuzzer target for the text scanners of the UI's rich text: link marks, colour tags in
// effect, counting texts, HTML-style colours and the punctuation wrap's edit. The input is read
// as raw UTF-16 (lone surrogates included). Besides running them under AddressSanitizer and
// UndefinedBehaviorSanitizer, it checks and stops when a promise breaks:
// - link marks are in order, apart, open with "<u>" and close with the first "</u>", and hold
//   no line feed;
// - a counting text starts with the text's first units and is never longer than the text;
// - a colour that parses writes back as "#RRGGBBAA" that parses to the same colour;
// - the wrap's edit stands inside the text and changes it by exactly one line break.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ColorUtility.h"
#include "ui/text/PunctuationScan.h"
#include "ui/text/RichTextScan.h"

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "rich text fuzz check failed: %s\n", what);
  std::abort();
}

void Check(bool condition, const char* what) {
  if (!condition) Broken(what);
}

void FuzzLinks(std::u16string_view text) {
  std::size_t previousEnd = 0;
  for (const richtext::LinkMark& m : richtext::FindLinkMarks(text)) {
    Check(m.start >= previousEnd && m.end <= text.size(), "marks overlap or overrun");
    Check(text.substr(m.start, 3) == u"<u>" && text.substr(m.end - 4, 4) == u"</u>", "mark ends");
    const std::u16string_view inner = text.substr(m.innerStart, m.innerLength);
    Check(inner.find(u'\n') == std::u16string_view::npos, "a link holds a line feed");
    Check(inner.find(u"</u>") == std::u16string_view::npos, "a link is not the shortest span");
    previousEnd = m.end;
  }
  const engine::Color base(0.5f, 0.5f, 0.5f, 1);
  const engine::Color active = richtext::GetActiveTextColor(text, base);
  if (text.find(u'<') == std::u16string_view::npos) Check(active == base, "a colour without tags");
  for (std::size_t end : {std::size_t{0}, text.size() / 2, text.size()}) {
    const std::u16string counting = richtext::BuildVertexCountText(text, end);
    Check(counting.size() <= text.size() && counting.substr(0, end) == text.substr(0, end), "counting text");
  }
}

void FuzzColour(std::u16string_view text) {
  const auto parsed = engine::ColorUtility::ParseHtmlString(text);
  if (!parsed) return;
  const engine::Color32 c = *parsed;
  const auto back = engine::ColorUtility::ParseHtmlString("#" + engine::ColorUtility::ToHtmlStringRGBA(c));
  Check(back && engine::Color32(*back) == c, "a colour does not write back");
}

void FuzzWrap(std::u16string_view text, std::string_view starts) {
  std::vector<int> lineStarts{0};
  for (unsigned char b : starts) lineStarts.push_back(static_cast<int>(b) - 8);  // some outside the text
  for (std::size_t line = 0; line < lineStarts.size(); ++line) {
    const auto edit = punctuation::EditForLine(text, lineStarts, line);
    if (!edit) continue;
    Check(edit->at > 0 && edit->at < text.size(), "an edit outside the text");
    std::u16string changed(text);
    punctuation::Apply(changed, *edit);
    if (edit->kind == punctuation::Edit::Kind::RemoveBreak) {
      Check(text[edit->at] == u'\n' || text[edit->at] == u'\r', "a removal of no break");
      Check(changed.size() + 1 == text.size(), "a removal changed more");
    } else {
      Check(changed.size() == text.size() + 1 && changed[edit->at] == u'\n', "an insertion changed more");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t startsLength = data[1] % 16;
  if (size < 2 + startsLength) return 0;
  const std::string_view starts(reinterpret_cast<const char*>(data + 2), startsLength);
  std::u16string text;
  for (std::size_t i = 2 + startsLength; i + 1 < size; i += 2)
    text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  switch (data[0] % 3) {
    case 0:
      FuzzLinks(text);
      break;
    case 1:
      FuzzColour(text);
      break;
    default:
      FuzzWrap(text, starts);
      break;
  }
  return 0;
}

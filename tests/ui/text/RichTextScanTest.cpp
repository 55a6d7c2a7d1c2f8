// Link marks, colour tags in effect and counting texts, read over UTF-16.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextGenerator.h"
#include "ui/text/RichTextScan.h"

using namespace engine;
using namespace richtext;

namespace {

// Cuts each link's content out of the scanned text by its offset and length, so a case can state
// what stands between the tags instead of numbers. The pieces are copied into strings of their
// own, in the order the scan found them.
std::vector<std::u16string> Inner(std::u16string_view text) {
  std::vector<std::u16string> out;
  for (const LinkMark& m : FindLinkMarks(text)) out.emplace_back(text.substr(m.innerStart, m.innerLength));
  return out;
}

}  // namespace

TEST(RichTextScanTest, LinkMarksAreShortestSameLineCaseSensitiveSpans) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> links;
  };
  // In "<u>a<u>b</u>c</u>" the first opening tag pairs with the nearest closing one. That gives
  // "a<u>b", and the "c</u>" left over has no opening tag and yields nothing.
  const Case cases[] = {
      {u"no marks at all", {}},
      {u"第一行包含<u>点击这里</u>文字", {u"点击这里"}},
      {u"<u>a</u><u>b</u>", {u"a", u"b"}},
      {u"<u>a<u>b</u>c</u>", {u"a<u>b"}},
      {u"<u>a<b>b</b></u>", {u"a<b>b</b>"}},
      {u"<u></u>", {u""}},
      {u"a<U>b</U>", {}},
      {u"a<u>x\ny</u>b", {}},
      {u"<u>x\n</u><u>y</u>", {u"y"}},
      {u"<u>x\r</u>", {u"x\r"}},  // only the line feed ends a span
      {u"<u>open", {}},
      {u"</u><u>", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Inner(c.text), c.links) << TextGenerator::ToUtf8(c.text);
}

TEST(RichTextScanTest, ActiveColourFollowsNestedTagsAndIgnoresBadOnes) {
  // The base colour differs from every colour the tags name, so falling back to it cannot be
  // mistaken for a parsed tag.
  const Color base(0.25f, 0.5f, 0.75f, 1);
  const Color red(1, 0, 0, 1), green = Color32(0, 255, 0, 255);
  struct Case {
    std::u16string prefix;
    Color expected;
  };
  const Case cases[] = {
      {u"", base},
      {u"text", base},
      {u"<color=#ff0000>", red},
      {u"<color=#f00>x</color>", base},
      {u"<COLOR=red>", red},
      {u"<color = 'red' >", red},
      {u"<color=\"#00ff00\">", green},
      {u"<color=\u3000lime\u3000>", green},
      {u"<color=#00ff00><color=red>", red},
      {u"<color=#00ff00><color=red></color>", green},
      {u"<color=#00ff00><color=nonsense>", green},  // a bad value repeats the top
      {u"<color=#00ff00><color=nonsense></color>", green},
      {u"</color></color>x", base},  // never pops the starting colour
      {u"<color=#00ff00></color></color>", base},
      {u"<color=>", base},
      {u"<color= >", base},
      {u"<color=#00ff00", base},
      {u"<colour=red>", base},
      {u"<color=#12345>", base},
      {u"<color=red></COLOR>", base},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetActiveTextColor(c.prefix, base), c.expected) << TextGenerator::ToUtf8(c.prefix);
}

TEST(RichTextScanTest, CountingTextKeepsTheTagsAfterThePoint) {
  // The text is 32 units long: the colour tag fills 2 to 12, "cd" 13 and 14, and its closing tag
  // starts at 15. Point 3 therefore cuts behind the "<", whose remainder is dropped as text, while
  // 15 keeps the whole opening tag and 99 lies past the end.
  const std::u16string text = u"ab<color=red>cd</color>e<b>f</b>";
  EXPECT_EQ(BuildVertexCountText(text, 0), u"<color=red></color><b></b>");
  EXPECT_EQ(BuildVertexCountText(text, 3), u"ab<</color><b></b>");  // a cut tag is plain text
  EXPECT_EQ(BuildVertexCountText(text, 15), u"ab<color=red>cd</color><b></b>");
  EXPECT_EQ(BuildVertexCountText(text, 99), text);
}

// UTF-8 / UTF-16 conversion at the edges: four-byte characters, malformed bytes, lone surrogates.
#include "core/util/TextEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEncodingTest, ConvertsBothWaysAndReplacesWhatIsMalformed) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
    bool valid;
  };
  const Case cases[] = {
      {"", u"", true},
      {"a\xC3\xA9\xE4\xB8\xAD", u"a\u00E9\u4E2D", true},
      {"\xF0\x9F\x98\x80", u"\U0001F600", true},       // a surrogate pair
      {"\xC0\xAF", u"\uFFFD\uFFFD", false},            // overlong "/"
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},  // an encoded surrogate
      {"\xE4\xB8", u"\uFFFD\uFFFD", false},            // cut short
      {"\xFF", u"\uFFFD", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(IsValidUtf8(c.utf8), c.valid);
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    if (c.valid) {
      EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
    }
  }
  // A lone surrogate has no UTF-8 form.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t{0xD800}) + u"x"), "\xEF\xBF\xBDx");
}

}  // namespace

/*
 * Checks percent-escaping and URL building against literal strings. Escaping works on UTF-8 bytes,
 * and unescaping reports a malformed input through its return value. The builders escape each
 * piece they add and keep an existing fragment last.
 */
#include "engine/net/Url.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlTest, EscapesEverythingButUnreserved) {
  EXPECT_EQ(engine::EscapeUrlComponent("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(engine::EscapeUrlComponent("a b&c=d/e?f#g%h+"), "a%20b%26c%3Dd%2Fe%3Ff%23g%25h%2B");
  EXPECT_EQ(engine::EscapeUrlComponent("渠道"), "%E6%B8%A0%E9%81%93");
  // The explicit length keeps the zero byte, at which a plain C string would end.
  EXPECT_EQ(engine::EscapeUrlComponent(std::string_view("\0\n", 2)), "%00%0A");
  // Dots are unreserved, but a segment that is only "." or ".." would be read as navigation, so
  // those two are escaped whole.
  EXPECT_EQ(engine::EscapePathSegment("."), "%2E");
  EXPECT_EQ(engine::EscapePathSegment(".."), "%2E%2E");
  EXPECT_EQ(engine::EscapePathSegment("1.0.2"), "1.0.2");
}

TEST(UrlTest, UnescapeRoundTripsAndRejectsBadEscapes) {
  std::string out;
  const std::string text = "名 字/&?%=#";
  ASSERT_TRUE(engine::UnescapeUrlComponent(engine::EscapeUrlComponent(text), out));
  EXPECT_EQ(out, text);
  // In turn: no digits, one digit, two wrong digits, and a wrong second digit after valid text.
  for (const char* bad : {"%", "%4", "%zz", "ab%g1"}) {
    EXPECT_FALSE(engine::UnescapeUrlComponent(bad, out)) << bad;
  }
}

TEST(UrlTest, BuildsPathsAndQueries) {
  struct Case {
    std::string built;
    const char* expected;
  };
  // In "../d" the slash becomes %2F, which leaves the dots harmless as part of a longer segment.
  const Case cases[] = {
      {engine::AppendPathSegments("http://h", {"Android", "1.0", "main"}), "http://h/Android/1.0/main"},
      {engine::AppendPathSegments("http://h/a/", {"b c"}), "http://h/a/b%20c"},
      {engine::AppendPathSegments("http://h/a?x=1#f", {"..", "../d"}), "http://h/a/%2E%2E/..%2Fd?x=1#f"},
      {engine::AppendQueryParameter("http://h/p", "t", "1"), "http://h/p?t=1"},
      {engine::AppendQueryParameter("http://h/p?a=1", "k", "v&w=x"), "http://h/p?a=1&k=v%26w%3Dx"},
      {engine::AppendQueryParameter("http://h/p?", "t", "1"), "http://h/p?t=1"},
      {engine::AppendQueryParameter("http://h/p#frag", "t", "1"), "http://h/p?t=1#frag"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

}  // namespace

/*
 * Checks how MD5Compare reads manifests of comma-separated lines, compares an old one with a new
 * one, and writes the result back as text. Parsing gives ordered tables of digests and sizes;
 * comparing turns two manifests into names or CompareItem records; GetNewMd5Str turns those
 * records into lines again. The records carry the update state between the last two steps: a
 * caller sets IsUpdateOver on an item, and that decides which digest is written. Duplicate names
 * and text that would break the line format must raise exceptions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hash/MD5Compare.h"

namespace {

// Copying the table into a vector of pairs makes the comparison cover order as well as content,
// and one template serves both digest and size tables.
template <class V>
std::vector<std::pair<std::string, V>> Entries(const ManifestTable<V>& table) {
  return {table.begin(), table.end()};
}

using Digests = std::vector<std::pair<std::string, std::string>>;
using Sizes = std::vector<std::pair<std::string, std::int32_t>>;

TEST(MD5CompareTest, ParsesDigestsAndSizesInLineOrder) {
  struct Case {
    const char* name;
    std::string text;
    Digests digests;
    Sizes sizes;
  };
  // A digest needs at least two fields and a size at least three. In the first case a,1 therefore
  // gives only a digest, b,2,10 gives both, and the blank line and the lone c give nothing. A
  // third field that is present but unreadable still makes an entry, with size 0: 99999999999 does
  // not fit 32 bits, and "1 2" has a space inside.
  const Case cases[] = {
      {"four lines", "a,1\nb,2,10\n\nc", {{"a", "1"}, {"b", "2"}}, {{"b", 10}}},
      {"empty", "", {}, {}},
      {"line order, not name order",
       "z,9,1\na,8,2\nm,7,3\n",
       {{"z", "9"}, {"a", "8"}, {"m", "7"}},
       {{"z", 1}, {"a", 2}, {"m", 3}}},
      {"CRLF: the CR stays in the last field, sizes still read",
       "a,1,5\r\nb,2\r\n",
       {{"a", "1"}, {"b", "2\r"}},
       {{"a", 5}}},
      {"extra fields ignored, nothing trimmed", " a , 1 ,7,x,y\n", {{" a ", " 1 "}}, {{" a ", 7}}},
      {"empty fields", ",,\n", {{"", ""}}, {{"", 0}}},
      {"sizes that are not numbers",
       "a,1,x\nb,2,\nc,3,99999999999\nd,4,-3\ne,5,+4\nf,6,1 2",
       {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}, {"f", "6"}},
       {{"a", 0}, {"b", 0}, {"c", 0}, {"d", -3}, {"e", 4}, {"f", 0}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Entries(MD5Compare::ParseVersionFile(c.text)), c.digests) << c.name;
    EXPECT_EQ(Entries(MD5Compare::ParseVersionSize(c.text)), c.sizes) << c.name;
  }
}

TEST(MD5CompareTest, ToIntTakesSignAndSurroundingWhitespace) {
  // Values outside the 32-bit range become 0 and are not clamped, so 2147483647 is kept while
  // 2147483648 gives 0. The UTF-8 no-break space does not count as whitespace. Its literal is
  // split from the "1" because a hex escape would otherwise take that digit in as well.
  const std::pair<const char*, std::int32_t> cases[] = {
      {"10", 10},
      {" 10\r", 10},
      {"\t-7 ", -7},
      {"+0", 0},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", 0},
      {"-2147483649", 0},
      {"", 0},
      {" ", 0},
      {"+", 0},
      {"--1", 0},
      {"1e3", 0},
      {"0x10", 0},
      {"1 0", 0},
      {"\xC2\xA0"
       "1",
       0},
      {"007", 7},
      {"99999999999999999999", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(MD5Compare::ToInt(text), value) << '"' << text << '"';
}

TEST(MD5CompareTest, ADuplicateNameRaisesAnErrorNamingIt) {
  const std::pair<const char*, bool> cases[] = {
      {"a,1\nb,2\na,3", true},  // both parsers read the second a; sizes has no three-field line
      {"a,1,1\nb,2\na,3,3", true},
      {"a\na,1", false},  // the first a has no digest
  };
  for (const auto& [text, duplicate] : cases) {
    if (duplicate) {
      // A plain EXPECT_THROW could not look inside the exception, so it is caught by hand;
      // ADD_FAILURE covers the case where nothing is thrown.
      try {
        MD5Compare::ParseVersionFile(text);
        ADD_FAILURE() << text;
      } catch (const DuplicateKeyException& error) {
        EXPECT_EQ(error.Key(), "a");
        EXPECT_NE(std::string(error.what()).find("Key: a"), std::string::npos);
      }
      // The duplicate is placed once in the old manifest and once in the new one, because both are
      // parsed.
      EXPECT_THROW(MD5Compare::CompareVersion(text, "x,1", true), DuplicateKeyException);
      EXPECT_THROW(MD5Compare::CompareVersion("x,1", text), DuplicateKeyException);
    } else {
      EXPECT_EQ(MD5Compare::ParseVersionFile(text).size(), 1u);
    }
  }
  // For sizes only lines with a third field count, so in the second text the first a makes no
  // entry and the later one is no duplicate.
  EXPECT_THROW(MD5Compare::ParseVersionSize("a,1,1\nb,2\na,3,3"), DuplicateKeyException);
  EXPECT_EQ(MD5Compare::ParseVersionSize("a,1\na,1,2").size(), 1u);
}

TEST(MD5CompareTest, CompareListsNewAndChangedNamesInTheNewOrder) {
  // Results follow the new manifest, and a name found only in the old one, such as "old" below, is
  // not reported.
  EXPECT_EQ(MD5Compare::CompareVersion("a,1\nb,2", "a,1\nb,3\nc,4", false), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(MD5Compare::CompareVersion("a,1\nb,2", "a,1\nb,3\nc,4", true), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(MD5Compare::CompareVersion("a,1\nold,9", "c,4\na,2", true), (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(MD5Compare::CompareVersion("", "a,1\r\n", true), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(MD5Compare::CompareVersion("a,1", "", true).empty());

  // This overload returns unchanged names too. Here a has the same digest on both sides and needs
  // no update, b went from 1 to 3, and c has an empty old value because it is new. Sizes come from
  // the new text: a has no third field and c has "x", so both are 0.
  const std::vector<CompareItem> items = MD5Compare::CompareVersion("a,1\nb,2", "a,1\nb,3,10\nc,4,x");
  ASSERT_EQ(items.size(), 3u);
  const std::tuple<const char*, const char*, const char*, int, bool> expected[] = {
      {"a", "1", "1", 0, false}, {"b", "2", "3", 10, true}, {"c", "", "4", 0, true}};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& [name, oldValue, newValue, size, needUpdate] = expected[i];
    EXPECT_EQ(items[i].ItemName, name);
    EXPECT_EQ(items[i].OldValue, oldValue);
    EXPECT_EQ(items[i].NewValue, newValue);
    EXPECT_EQ(items[i].FileSize, size);
    EXPECT_EQ(items[i].NeedUpdate(), needUpdate);
    EXPECT_FALSE(items[i].IsUpdateOver);
  }
}

TEST(MD5CompareTest, NewManifestTakesUpdatedDigestsAndRoundTrips) {
  std::vector<CompareItem> items{CompareItem("a", "1", "2")};
  items[0].FileSize = 5;
  // Until the item is marked as updated, the old digest is written, so an interrupted update does
  // not record a file as current. Here 1 is written first, then 2 once the flag is set.
  EXPECT_EQ(MD5Compare::GetNewMd5Str(items), "a,1,5\n");
  items[0].IsUpdateOver = true;
  EXPECT_EQ(MD5Compare::GetNewMd5Str(items), "a,2,5\n");

  const std::string manifest = "x,aa,1\ny,bb,22\nz,cc,-3\n";
  std::vector<CompareItem> all = MD5Compare::CompareVersion("", manifest);
  // Against an empty manifest every old value is empty, so the round trip only reproduces the text
  // after every item is marked as updated.
  for (CompareItem& item : all) item.IsUpdateOver = true;
  EXPECT_EQ(MD5Compare::GetNewMd5Str(all), manifest);
  EXPECT_EQ(MD5Compare::GetNewMd5Str({}), "");
}

TEST(MD5CompareTest, NamesOrDigestsThatWouldSplitALineAreRefused) {
  struct Case {
    const char* name;
    const char* oldValue;
    const char* newValue;
    bool updated;
  };
  // A comma, line feed or carriage return in a written field would change how the line is read
  // back. The updated flag is chosen so that a bad digest is the one to be written: "1,9" is the
  // old value with the flag false, "2\r" the new one with it true.
  const Case cases[] = {
      {"a,b", "1", "2", false}, {"a\nb,3", "1", "2", false}, {"a\r", "1", "2", true},
      {"a", "1,9", "2", false}, {"a", "1", "2\nb,3", true},  {"a", "1", "2\r", true},
  };
  for (const Case& c : cases) {
    // A valid item comes first, so the check has to reach beyond the first record.
    std::vector<CompareItem> items{CompareItem("ok", "1", "1"), CompareItem(c.name, c.oldValue, c.newValue)};
    items[1].IsUpdateOver = c.updated;
    EXPECT_THROW(MD5Compare::GetNewMd5Str(items), ArgumentException)
        << c.name << " " << c.oldValue << " " << c.newValue;
  }
  // Only the digest that is written counts.
  std::vector<CompareItem> items{CompareItem("a", "1", "2,x")};
  EXPECT_EQ(MD5Compare::GetNewMd5Str(items), "a,1,0\n");
}

}  // namespace

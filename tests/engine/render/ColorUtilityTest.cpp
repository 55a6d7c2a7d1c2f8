// HTML-style colour texts: every "#" form, the names in any case, and what is refused.
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/ColorUtility.h"

using namespace engine;

TEST(ColorUtilityTest, ParsesHexFormsAndNamesAndRefusesTheRest) {
  struct Case {
    const char* text;
    std::optional<Color32> color;
  };
  // A short form doubles each digit, so "f80" reads as ff, 88, 00, or 255, 136, 0, and a fourth
  // digit 8 gives alpha 136. Without alpha digits the colour is opaque. "#-1-1-1" has six
  // characters after the "#", so its length is acceptable and only the check of each digit can
  // refuse it.
  const Case cases[] = {
      {"#f80", Color32(255, 136, 0, 255)},
      {"#F808", Color32(255, 136, 0, 136)},
      {"#12ab9C", Color32(0x12, 0xab, 0x9c, 255)},
      {"#12ab9C40", Color32(0x12, 0xab, 0x9c, 0x40)},
      {"red", Color32(255, 0, 0, 255)},
      {"GREEN", Color32(0, 128, 0, 255)},
      {"Magenta", Color32(255, 0, 255, 255)},
      {"grey", Color32(128, 128, 128, 255)},
      {"", std::nullopt},
      {"#", std::nullopt},
      {"#12", std::nullopt},
      {"#12345", std::nullopt},
      {"#1234567", std::nullopt},
      {"#123456789", std::nullopt},
      {"#12g456", std::nullopt},
      {"ff0000", std::nullopt},
      {" red", std::nullopt},
      {"redd", std::nullopt},
      {"#-1-1-1", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Color> parsed = ColorUtility::ParseHtmlString(std::string_view(c.text));
    // Stops on a mismatch, so the expected colour read below is known to exist.
    ASSERT_EQ(parsed.has_value(), c.color.has_value()) << c.text;
    if (parsed) {
      EXPECT_EQ(Color32(*parsed), *c.color) << c.text;
    }
    // No accepted text in the table is white, so a kept white shows that nothing was written.
    Color kept = Color::white();
    EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, kept), c.color.has_value()) << c.text;
    if (!c.color) {
      EXPECT_EQ(kept, Color::white()) << "a refused text leaves the colour alone: " << c.text;
    }
  }
  // UTF-16 input: anything beyond ASCII is no colour.
  EXPECT_EQ(ColorUtility::ParseHtmlString(std::u16string_view(u"#0F0")), Color(Color32(0, 255, 0, 255)));
  EXPECT_FALSE(ColorUtility::ParseHtmlString(std::u16string_view(u"红")).has_value());
  // The output is upper case, includes alpha and has no leading "#".
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color32(0x12, 0xab, 0x9c, 0x40)), "12AB9C40");
}

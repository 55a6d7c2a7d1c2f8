#pragma once
// HTML-style colour texts: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" and the rich-text colour names.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

class ColorUtility {
 public:
  // Parses a "#" hexadecimal form or a colour name (case-insensitive); nullopt otherwise.
  static std::optional<Color> ParseHtmlString(std::string_view text);
  static std::optional<Color> ParseHtmlString(std::u16string_view text);
  static bool TryParseHtmlString(std::string_view text, Color& color);
  static std::string ToHtmlStringRGB(Color color);   // "RRGGBB", no "#"
  static std::string ToHtmlStringRGBA(Color color);  // "RRGGBBAA", no "#"
};

}  // namespace engine

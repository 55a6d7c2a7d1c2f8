#pragma once
#include <span>
#include <string>
#include <string_view>

class ToolBaseUtils {
 public:
  // True when some element occurs in `str` (ordinal); an empty element always does.
  static bool IsContainsStrArray(std::span<const std::string> strArray, std::string_view str);
};

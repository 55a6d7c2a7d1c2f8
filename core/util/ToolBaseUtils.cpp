#include "core/util/ToolBaseUtils.h"

bool ToolBaseUtils::IsContainsStrArray(std::span<const std::string> strArray, std::string_view str) {
  for (const std::string& element : strArray) {
    if (str.find(element) != std::string_view::npos) return true;
  }
  return false;
}

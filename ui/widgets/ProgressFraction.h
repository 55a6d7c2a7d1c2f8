#pragma once
// A progress of `curNum` out of `amount` as the progress displays show it.
#include <cstdint>
#include <string>

namespace widget_parts {

// curNum / amount as a float division; 0 when there is no amount.
inline float ProgressValue(std::int64_t curNum, std::int64_t amount) {
  return amount == 0 ? 0.0f : static_cast<float>(curNum) / static_cast<float>(amount);
}

// The number text "{0}/{1}" of the two values, in decimal.
inline std::string ProgressText(std::int64_t curNum, std::int64_t amount) {
  return std::to_string(curNum) + "/" + std::to_string(amount);
}

}  // namespace widget_parts

#pragma once
// One manifest entry being compared: its digest in the old and in the new manifest.
#include <cstdint>
#include <string>
#include <utility>

class CompareItem {
 public:
  CompareItem(std::string name, std::string oldVal, std::string newVal)
      : ItemName(std::move(name)), OldValue(std::move(oldVal)), NewValue(std::move(newVal)) {}

  std::string ItemName;
  std::string OldValue;  // empty when the file is new
  std::string NewValue;
  bool IsUpdateOver = false;  // set by the caller once the file has been updated
  std::int32_t FileSize = 0;  // from the new manifest; 0 when absent or not a number

  bool NeedUpdate() const { return OldValue != NewValue; }
};

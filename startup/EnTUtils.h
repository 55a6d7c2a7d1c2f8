#pragma once
// The module cipher's process-wide settings.
#include <cstdint>

class EnTUtils {
 public:
  // Table sizes of the module cipher; 0 until the key components' Init sets them.
  static inline std::int32_t CreateOtherNum = 0;
  static inline std::int32_t CreateOtherNum_Hard = 0;
};

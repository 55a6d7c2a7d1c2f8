#pragma once
// Base sorting orders of the four renderer bands and the upper bound of each.
#include <cstdint>

enum class SortOrderType : std::int32_t {
  Ground = 0,
  GroundMax = 9999,
  Role = 10000,
  RoleMax = 19999,
  Upper = 20000,
  UpperMax = 29999,
  Overlay = 30000,
};

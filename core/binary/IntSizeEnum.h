#pragma once
// The width in which each element of an integer list or array is stored.
#include <cstdint>

enum class IntSizeEnum : std::int32_t {
  Byte = 0,   // 1 byte, unsigned
  SByte = 1,  // 1 byte, signed
  Int16 = 2,  // 2 bytes, signed
  Int32 = 3,  // 4 bytes, signed
  Int64 = 4,  // no element bytes at all: only the count is stored
};

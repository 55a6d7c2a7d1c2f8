#pragma once
// Fills a run of 8-bit pixels with one value at the speed of wide stores: the compiler turns a loop
// over 4-byte pixel structs into byte stores, while a copy of a fixed 64-byte pattern becomes a
// few vector stores.
#include <cstddef>
#include <cstring>

#include "engine/math/Color.h"

namespace engine {

inline void FillPixels(Color32* out, std::size_t count, Color32 value) {
  static_assert(sizeof(Color32) == 4);
  constexpr std::size_t kPattern = 16;
  Color32 pattern[kPattern];
  for (Color32& p : pattern) p = value;
  std::size_t i = 0;
  for (; i + kPattern <= count; i += kPattern) std::memcpy(out + i, pattern, sizeof pattern);
  std::memcpy(out + i, pattern, (count - i) * sizeof(Color32));
}

}  // namespace engine

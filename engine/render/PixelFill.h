#pragma once
// Fills a run of 8-bit pixels with one value at the speed of a block copy: the compiler turns a
// loop over 4-byte pixel structs into one store per pixel, while memcpy runs vectorised. The first
// pixels are written by hand, then the filled part is copied forward, doubling up to a block that
// stays in the cache, then block by block.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/math/Color.h"

namespace engine {

inline void FillPixels(Color32* out, std::size_t count, Color32 value) {
  constexpr std::size_t kFirst = 16, kBlock = 2048;
  const std::size_t first = std::min(count, kFirst);
  for (std::size_t i = 0; i < first; ++i) out[i] = value;
  std::size_t filled = first;
  while (filled < count) {
    const std::size_t n = std::min({filled, count - filled, kBlock});
    std::memcpy(out + filled, out, n * sizeof(Color32));
    filled += n;
  }
}

}  // namespace engine

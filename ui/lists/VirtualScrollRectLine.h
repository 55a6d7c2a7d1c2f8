#pragma once
// The line of a grid list at a content offset: the offset divided by the line pitch, rounded down.
#include <cmath>
#include <limits>

namespace virtual_scroll {

// A pitch of 0 (or an offset that is not a number) has no line to divide into: line 0. Offsets
// beyond the int range give its ends.
inline int LineAt(float offset, float pitch) {
  const double line = std::floor(static_cast<double>(offset) / static_cast<double>(pitch));
  if (std::isnan(line) || pitch == 0) return 0;
  if (line >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (line <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(line);
}

}  // namespace virtual_scroll

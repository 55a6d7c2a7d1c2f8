#pragma once
// What a request's Range header asks of a file of a known size. The answer is bounded by the
// file: overlapping or touching ranges are merged, at most kMaxRanges are served, and a header
// that cannot be read is ignored (the whole file is served), as HTTP allows.
#include <cstdint>
#include <string_view>
#include <vector>

namespace version_service {

struct ByteRange {
  std::uint64_t first = 0;
  std::uint64_t last = 0;  // inclusive
  std::uint64_t length() const { return last - first + 1; }
};

struct RangePlan {
  enum class Kind { Whole, Partial, Unsatisfiable };
  Kind kind = Kind::Whole;
  std::vector<ByteRange> ranges;  // Partial: ascending, disjoint, not touching
};

inline constexpr std::size_t kMaxRanges = 8;

RangePlan PlanRanges(std::string_view header, std::uint64_t size);

}  // namespace version_service

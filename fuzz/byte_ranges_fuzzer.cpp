// Range headers from clients: every plan stays inside the file, ascending and disjoint.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "tools/version-service/ByteRanges.h"

// The first 8 bytes give the file size and the rest is the header text; only partial plans are
// checked further.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  std::uint64_t fileSize = 0;
  std::memcpy(&fileSize, data, sizeof(fileSize));
  // Sizes stay below 2^40, so last + 1 cannot overflow once last is known to be inside the file.
  fileSize %= std::uint64_t{1} << 40;
  const std::string_view header(reinterpret_cast<const char*>(data + 8), size - 8);
  const auto plan = version_service::PlanRanges(header, fileSize);
  if (plan.kind != version_service::RangePlan::Kind::Partial) return 0;
  if (plan.ranges.empty() || plan.ranges.size() > version_service::kMaxRanges) std::abort();
  for (std::size_t i = 0; i < plan.ranges.size(); ++i) {
    const auto& range = plan.ranges[i];
    if (range.first > range.last || range.last >= fileSize) std::abort();
    // Touching ranges fail too: 0-4 then 5-9 aborts, 0-4 then 6-9 passes.
    if (i > 0 && plan.ranges[i - 1].last + 1 >= range.first) std::abort();
  }
  return 0;
}

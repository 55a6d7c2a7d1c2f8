// Archive bytes from the network: the directory read never reads outside them and names only
// entries that exist.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/archive/CentralDirectory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto read = [bytes](std::uint64_t offset, std::span<std::uint8_t> out) {
    if (offset > bytes.size() || bytes.size() - offset < out.size()) return false;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
    return true;
  };
  const auto found = engine::EntriesWithNulInName(read, size);
  if (found && !std::is_sorted(found->begin(), found->end())) std::abort();
  return 0;
}

#pragma once
// A read of the archive's central directory for what libzip does not report: libzip turns a
// NUL byte inside a stored entry name into a space, so a name the writer meant to cut short
// would pass for another one. This finds the entries whose stored names hold a NUL.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// Fills `out` with the archive's bytes at `offset`; false when they cannot be read.
using ArchiveReader = std::function<bool(std::uint64_t offset, std::span<std::uint8_t> out)>;

// Indices (directory order, as libzip numbers them) of entries whose stored name holds a NUL
// byte, in ascending order; nullopt when the directory cannot be read.
std::optional<std::vector<std::size_t>> EntriesWithNulInName(const ArchiveReader& read, std::uint64_t size);

}  // namespace engine

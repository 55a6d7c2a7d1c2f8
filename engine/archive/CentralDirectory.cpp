/*
 * Finds the entries of a ZIP archive whose stored names contain a NUL, reading through the
 * caller's function. FindDirectory searches the archive's tail for the end record, follows it to
 * the Zip64 record when needed, and yields the directory's offset and entry count.
 * EntriesWithNulInName then walks that many headers from the offset. A failed read, bounds check
 * or signature gives nullopt, not a partial list.
 */
#include "engine/archive/CentralDirectory.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kEntrySignature = 0x02014b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kEntryHeaderSize = 46;
constexpr std::size_t kMaxCommentSize = 0xFFFF;

// Little-endian, built from the highest byte down: bytes 34 12 with width 2 give 0x12, then
// 0x1234. The caller keeps at + width within the span.
std::uint64_t Little(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width) {
  std::uint64_t value = 0;
  for (std::size_t i = width; i-- > 0;) value = value << 8 | bytes[at + i];
  return value;
}

struct Directory {
  std::uint64_t offset = 0;
  std::uint64_t entries = 0;
};

std::optional<Directory> FindDirectory(const ArchiveReader& read, std::uint64_t size) {
  if (size < kEndSize) return std::nullopt;
  // The end record is 22 bytes plus a comment of at most 65535, so it must start within the last
  // 65557 bytes.
  const std::uint64_t tailSize = std::min<std::uint64_t>(size, kEndSize + kMaxCommentSize);
  std::vector<std::uint8_t> tail(tailSize);
  if (!read(size - tailSize, tail)) return std::nullopt;
  // The last end record whose comment reaches exactly to the end of the archive.
  for (std::size_t at = tailSize - kEndSize + 1; at-- > 0;) {
    if (Little(tail, at, 4) != kEndSignature) continue;
    if (at + kEndSize + Little(tail, at + 20, 2) != tailSize) continue;
    Directory directory{Little(tail, at + 16, 4), Little(tail, at + 10, 2)};
    // A saturated offset or count means the real value is in the Zip64 record, whose 20-byte
    // locator sits just before this end record.
    const bool zip64 = directory.offset == 0xFFFFFFFF || directory.entries == 0xFFFF;
    if (!zip64) return directory;
    const std::uint64_t endAt = size - tailSize + at;
    if (endAt < 20) return std::nullopt;
    std::vector<std::uint8_t> locator(20);
    if (!read(endAt - 20, locator) || Little(locator, 0, 4) != kZip64LocatorSignature) return std::nullopt;
    std::vector<std::uint8_t> record(56);
    const std::uint64_t recordAt = Little(locator, 8, 8);
    if (recordAt > size || size - recordAt < record.size() || !read(recordAt, record) ||
        Little(record, 0, 4) != kZip64EndSignature) {
      return std::nullopt;
    }
    return Directory{Little(record, 48, 8), Little(record, 32, 8)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::size_t>> EntriesWithNulInName(const ArchiveReader& read, std::uint64_t size) {
  const auto directory = FindDirectory(read, size);
  if (!directory) return std::nullopt;
  std::vector<std::size_t> found;
  std::uint64_t at = directory->offset;
  std::vector<std::uint8_t> header(kEntryHeaderSize);
  std::vector<std::uint8_t> name;
  for (std::uint64_t i = 0; i < directory->entries; ++i) {
    // Testing at > size first keeps size - at from wrapping.
    if (at > size || size - at < kEntryHeaderSize || !read(at, header) || Little(header, 0, 4) != kEntrySignature) {
      return std::nullopt;
    }
    const std::size_t nameLength = Little(header, 28, 2);
    const std::uint64_t rest = nameLength + Little(header, 30, 2) + Little(header, 32, 2);
    name.resize(nameLength);
    if (size - at - kEntryHeaderSize < rest || !read(at + kEntryHeaderSize, name)) return std::nullopt;
    // The walk goes upward, so the indices come out sorted, as the binary search in
    // ZipArchive::Entry needs.
    if (std::find(name.begin(), name.end(), std::uint8_t{0}) != name.end()) found.push_back(i);
    at += kEntryHeaderSize + rest;
  }
  return found;
}

}  // namespace engine

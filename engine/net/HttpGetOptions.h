#pragma once
// How one GET is bounded and where its body goes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

namespace engine {

struct HttpGetOptions {
  // Bounds the whole transfer in whole seconds; 0 or less means no limit.
  int timeoutSeconds = 0;
  // Fails the transfer when no byte arrives for this many seconds (connecting included); 0 or
  // less means no such limit. Slow but steady links finish; dead ones do not hang.
  int stallSeconds = 0;
  // The most body bytes kept: a declared length over it fails at once, a body growing past it
  // is cut off. With a resumed file the limit is on the whole file. 0 means no limit.
  std::uint64_t maxBodyBytes = 0;
  // Empty: the body is kept in memory. Otherwise a 2xx body is written to this file (an error
  // body stays in memory), which the caller owns: a failed transfer leaves what arrived.
  std::filesystem::path bodyFile;
  // With `bodyFile`: asks only for the bytes after those the file already holds. A 206 that
  // starts there appends; a server that ignores the range (200) starts the file over; one that
  // cannot serve it (416) or answers another start empties the file, so a retry starts over.
  bool resume = false;
  // Each piece of a 2xx body with its offset in the file (or body). Called once with an empty
  // piece when the body starts, at 0 when it starts over or at the resumed length.
  std::function<void(std::uint64_t offset, std::span<const std::uint8_t> piece)> onBody;
};

}  // namespace engine

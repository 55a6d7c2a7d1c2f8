#pragma once
// Process-wide settings of the ZIP reader.

#include <cstdint>

namespace engine {

struct ZipSettings {
  // Code page for entry names without the UTF-8 flag (437 is the format's historical default;
  // 65001 reads them as UTF-8).
  static inline int DefaultCodePage = 437;
  // Limits of the game's unpacking (FileBaseUtils): the whole content of one archive, and that
  // content over the archive's compressed bytes. Past either the whole archive is refused.
  static inline std::uint64_t MaxUnpackedBytes = std::uint64_t{2} << 30;
  static inline std::uint64_t MaxExpansionRatio = 100;
};

}  // namespace engine

#pragma once
// Process-wide settings of the ZIP reader.

namespace engine {

struct ZipSettings {
  // Code page for entry names without the UTF-8 flag (437 is the format's historical default;
  // 65001 reads them as UTF-8).
  static inline int DefaultCodePage = 437;
};

}  // namespace engine

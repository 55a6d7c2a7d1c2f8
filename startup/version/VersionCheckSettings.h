#pragma once
// The keys the version check works with, one set per player: the version document's cipher key
// and the public key that module archives are verified with. They start at the built-in
// defaults; a build or the player's command line sets others before the check runs.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace engine {
class Player;
}

using Key32 = std::array<std::uint8_t, 32>;

class VersionCheckSettings {
 public:
  explicit VersionCheckSettings(engine::Player& player);

  // The running player's settings; the built-in defaults when no player runs.
  static const VersionCheckSettings& Current();

  Key32 documentKey{};
  Key32 archivePublicKey{};

  // Limits of the module archive's download: its size, and the whole download's time (it
  // otherwise fails only when no byte arrives for a while).
  std::uint64_t archiveMaxBytes = std::uint64_t{512} << 20;
  int archiveTotalSeconds = 600;

  // Sets a key from its 64 hexadecimal digits. An error, with nothing changed, for anything
  // else. The key text is never echoed into the error.
  engine::Status SetDocumentKeyHex(std::string_view hex);
  engine::Status SetArchivePublicKeyHex(std::string_view hex);

  // Command-line form for players and tools: "--version-document-key-file FILE",
  // "--archive-public-key HEX" and "--archive-public-key-file FILE" (files hold the hexadecimal
  // digits). Nothing when `flag` is not one of them; otherwise whether it applied.
  [[nodiscard]] std::optional<engine::Status> ApplyFlag(std::string_view flag, std::string_view value);

 private:
  VersionCheckSettings();
};

// 64 hexadecimal digits to 32 bytes; false for any other text.
bool ParseKeyHex(std::string_view hex, Key32& out);
// The trimmed text of a key file (a regular file of at most 4 KiB), or an error when it cannot be
// read.
engine::Result<std::string> ReadKeyHexFile(const std::string& path);

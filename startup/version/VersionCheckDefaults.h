#pragma once
// Built-in defaults of the version check's keys, in one place. Each is a setting of the player
// (VersionCheckSettings) that a build or a command-line flag may override.
#include <string_view>

namespace version_check_defaults {

// AES-256 key of the version document, 64 hexadecimal digits. The version service enciphers
// with the same key; a studio replaces it per title.
inline constexpr std::string_view kDocumentKeyHex = "95132d9be6498f5248c7c746e7c9c1eb35818e1c7bb3790265056d832e8a786b";

// Ed25519 public key (raw 32 bytes, hexadecimal) that module archives must be signed with. Its
// private half is the studio's release key and never enters the repository.
inline constexpr std::string_view kArchivePublicKeyHex =
    "1a2763bb8491c6437bd73f32e79c04747e22750451d7f267837b05c498a8070c";

}  // namespace version_check_defaults

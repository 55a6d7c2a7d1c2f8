#pragma once
// The publisher's Ed25519 signing key: raw 32 bytes kept as hexadecimal in a local key folder,
// made on first use and readable by its owner only. It never belongs in the repository.
#include <filesystem>

#include "startup/version/VersionCheckSettings.h"

namespace publishing {

inline constexpr const char* kSigningKeyFile = "archive-signing.key";
// The matching public key, hexadecimal: the player's "--archive-public-key" setting.
inline constexpr const char* kPublicKeyFile = "archive-signing.pub";

// A fresh random private key. Throws std::runtime_error when the random source fails.
Key32 NewSigningKey();

// The key of `keyDir`; when the folder holds none, a new one is made (folder mode 0700, key file
// 0600, created exclusively so two publishers never overwrite each other) with its public key
// beside it. `created` tells which happened. Throws std::runtime_error on unreadable or
// malformed key files.
Key32 LoadOrCreateSigningKey(const std::filesystem::path& keyDir, bool& created);

// True when the key file of `keyDir` grants group or others any access.
bool SigningKeyReadableByOthers(const std::filesystem::path& keyDir);

}  // namespace publishing

#pragma once
// The version document's cipher: AES-256-GCM under the player's document key.
//
// Layout: "OVVD", version byte 1, a 12-byte random nonce, the cipher text, a 16-byte tag; the
// five header bytes are authenticated too. A body that was changed, cut short or enciphered
// under another key deciphers to nothing, never to altered text.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "startup/version/VersionCheckSettings.h"

class EnByteUtils {
 public:
  // Deciphers with the running player's document key (VersionCheckSettings); nothing when the
  // bytes are not an intact document under it.
  static std::optional<std::vector<std::uint8_t>> DecryptBytesCSharpToCSharp(std::span<const std::uint8_t> bytes);

  static std::optional<std::vector<std::uint8_t>> DecryptBytes(std::span<const std::uint8_t> bytes, const Key32& key);
  // The publishing side: a fresh random nonce per call. Throws std::runtime_error when the
  // system's random source or cipher fails.
  static std::vector<std::uint8_t> EncryptBytes(std::span<const std::uint8_t> plain, const Key32& key);
};

#pragma once
// The module cipher: authenticated encryption of logic modules under the module key.
//
// Layout: "OVMC", version byte 1, 16-byte salt, 12-byte nonce base, then the plain text in
// chunks of CreateOtherNum KiB, each AES-256-GCM sealed with its own nonce (base with the chunk
// index folded in) and a 16-byte tag; the chunk index and a last-chunk flag are authenticated, so
// reordered, dropped or appended chunks fail. The AES key is PBKDF2-HMAC-SHA256 of the UTF-8 module
// key over the salt with CreateOtherNum_Hard rounds.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class EnTUtils {
 public:
  // Chunk size in KiB and key-stretching rounds; 0 until the key components' Init sets them.
  static inline std::int32_t CreateOtherNum = 0;
  static inline std::int32_t CreateOtherNum_Hard = 0;

  // Plain module bytes. Throws std::runtime_error when the key is empty, the settings are unset,
  // or the bytes are not an intact cipher text under this key; nothing partial is returned.
  static std::vector<std::uint8_t> DecryptBytes(std::span<const std::uint8_t> bytes, std::u16string_view key);
  // The publishing side: a fresh random salt and nonce base per call.
  static std::vector<std::uint8_t> EncryptBytes(std::span<const std::uint8_t> plain, std::u16string_view key);

  // The string-password form: the same cipher with the password's UTF-8 bytes as the key text,
  // so EncryptBytes(p, u"pw") and DecryptBytes(c, "pw") agree.
  static std::vector<std::uint8_t> EncryptBytes(std::span<const std::uint8_t> plain, std::string_view password);
  static std::vector<std::uint8_t> DecryptBytes(std::span<const std::uint8_t> bytes, std::string_view password);
};

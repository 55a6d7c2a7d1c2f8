#pragma once
// Block decryption of the reflection road: AES in ECB mode without padding, keyed by the UTF-8
// bytes of the key text (16, 24 or 32 bytes).
#include <optional>
#include <span>
#include <string_view>

#include "startup/modules/ModuleList.h"

class AesEcb {
 public:
  // Null, with the error on the engine log, for a key of another length or data that is not
  // whole blocks; the key is never logged.
  static std::optional<ByteArray> Decrypt(std::span<const std::uint8_t> bytes, std::string_view key);
  static std::optional<ByteArray> Encrypt(std::span<const std::uint8_t> bytes, std::string_view key);
};

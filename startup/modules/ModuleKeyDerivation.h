#pragma once
// The module key as pure functions of its pieces, so the player (from the scene's key
// components and the base text) and the publisher (from the same package files) derive it with
// one code path. Key texts are secrets: never log or store them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace module_key {

// The four integer pieces of the second key component.
struct KeyPieces {
  std::int32_t key1 = 0;
  std::int32_t key2 = 0;
  std::int32_t key3 = 0;
  std::int32_t key4 = 0;
};

// A text as long as `baseText`, over the key alphabet.
std::u16string ClientKey(const KeyPieces& pieces, std::u16string_view baseText);
// The first `length` characters of `clientKey`, remapped; nothing when it is shorter.
std::optional<std::u16string> DllKey(std::u16string_view clientKey, int length);

}  // namespace module_key

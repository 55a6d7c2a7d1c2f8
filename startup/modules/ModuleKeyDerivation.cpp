#include "startup/modules/ModuleKeyDerivation.h"

#include "startup/modules/ModuleKeyConstants.h"

namespace module_key {

namespace {

// 32-bit two's-complement arithmetic with wrap-around.
std::int32_t Add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t Mul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace

std::u16string ClientKey(const KeyPieces& pieces, std::u16string_view baseText) {
  std::int32_t a = Mul(pieces.key1, M1);
  a = Add(a, Mul(pieces.key2, M2));
  a = Add(Add(a, pieces.key2 % M3), Mul(pieces.key3 ^ M4, M5));
  a = Add(a, Mul(pieces.key4, M6));
  const std::int32_t n = Add(a, a % M7);
  const std::string digits = std::to_string(n);

  std::u16string key;
  key.reserve(baseText.size());
  const auto alphabetLength = static_cast<std::int32_t>(kAlphabet.size());
  for (std::size_t i = 0; i < baseText.size(); ++i) {
    std::int32_t code = baseText[i];
    if (i < digits.size()) code += static_cast<unsigned char>(digits[i]);
    key.push_back(kAlphabet[static_cast<std::size_t>(code % alphabetLength)]);
  }
  return key;
}

std::optional<std::u16string> DllKey(std::u16string_view clientKey, int length) {
  if (length < 0 || clientKey.size() < static_cast<std::size_t>(length)) return std::nullopt;
  std::u16string key;
  key.reserve(static_cast<std::size_t>(length));
  const auto alphabetLength = static_cast<std::int32_t>(kAlphabet.size());
  for (std::size_t i = 0; i < static_cast<std::size_t>(length); ++i) {
    const std::int32_t c = clientKey[i];
    const std::int32_t d = c | (((c ^ N1) + N2) & ((c % N3) + N4) & ((c % N5) + N6));
    key.push_back(kAlphabet[static_cast<std::size_t>((d + d % N7) % alphabetLength)]);
  }
  return key;
}

}  // namespace module_key

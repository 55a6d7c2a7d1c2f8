#include "core/hash/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

#include "core/log/StringFormat.h"

namespace base64 {

namespace {

// Whole groups of three bytes per call, so that only the last call pads; the library counts in int.
constexpr std::size_t EncodeChunk = 3 * 1024 * 1024;
constexpr std::size_t DecodeChunk = 4 * 1024 * 1024;

bool InAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

[[noreturn]] void Malformed() {
  throw FormatException(
      "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
      "characters, or an illegal character among the padding characters.");
}

}  // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  std::size_t written = 0;
  for (std::size_t offset = 0; offset < bytes.size(); offset += EncodeChunk) {
    const std::size_t n = std::min(EncodeChunk, bytes.size() - offset);
    // EVP_EncodeBlock writes a terminating NUL after the text; the last chunk's NUL lands on the
    // string's own terminator.
    written += static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + written),
                                                        bytes.data() + offset, static_cast<int>(n)));
  }
  text.resize(written);
  return text;
}

std::vector<std::uint8_t> Decode(std::string_view text) {
  // The library's decoder skips surrounding white space and reads "=" as zero bits anywhere, so
  // the form is checked here first and only well-formed text reaches it.
  if (text.size() % 4 != 0) Malformed();
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t body = text.size() - padding;
  if (!std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(body), InAlphabet)) Malformed();

  std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
  std::size_t written = 0;
  for (std::size_t offset = 0; offset < text.size(); offset += DecodeChunk) {
    const std::size_t n = std::min(DecodeChunk, text.size() - offset);
    const int got = EVP_DecodeBlock(bytes.data() + written,
                                    reinterpret_cast<const unsigned char*>(text.data() + offset), static_cast<int>(n));
    if (got < 0) Malformed();
    written += static_cast<std::size_t>(got);
  }
  bytes.resize(written - padding);
  return bytes;
}

}  // namespace base64

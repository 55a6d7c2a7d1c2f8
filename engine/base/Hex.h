#pragma once
// Hexadecimal text, one pair for the whole tree: the value of a digit, and bytes as digit pairs.
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// 0..15 for '0'-'9', 'a'-'f' and 'A'-'F'; -1 for anything else.
constexpr int HexDigitValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

enum class HexCase { Lower, Upper };

// Two digits per byte, in order.
std::string HexText(std::span<const std::uint8_t> bytes, HexCase letters = HexCase::Lower);

}  // namespace engine

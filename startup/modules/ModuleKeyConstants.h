#pragma once
// The fixed pieces of the module-key derivation. They must match the publisher's, which derives
// the key with this same code; change them only together with a republish of every module.
#include <cstdint>
#include <string_view>

namespace module_key {

// Every key character is one of these, in this order.
inline constexpr std::u16string_view kAlphabet = u"TFcl6E30HqXa9RICYUfpZvJNLDBAyehgn7oSb4QWzmwVOGi85dtxKrPs1j2kMu";

// Client-key mixing constants (32-bit, wrapping).
inline constexpr std::int32_t M1 = 1103515245;
inline constexpr std::int32_t M2 = static_cast<std::int32_t>(0x9E3779B9u);
inline constexpr std::int32_t M3 = 9973;
inline constexpr std::int32_t M4 = 0x5BD1E995;
inline constexpr std::int32_t M5 = 31;
inline constexpr std::int32_t M6 = static_cast<std::int32_t>(0x85EBCA6Bu);
inline constexpr std::int32_t M7 = 7919;

// Module-key remapping constants (small positive integers).
inline constexpr std::int32_t N1 = 90;
inline constexpr std::int32_t N2 = 17;
inline constexpr std::int32_t N3 = 13;
inline constexpr std::int32_t N4 = 7;
inline constexpr std::int32_t N5 = 29;
inline constexpr std::int32_t N6 = 11;
inline constexpr std::int32_t N7 = 23;

// The module cipher's two table sizes, set by the key components at start-up.
inline constexpr std::int32_t kCreateOtherNum = 64;
inline constexpr std::int32_t kCreateOtherNumHard = 4096;

}  // namespace module_key

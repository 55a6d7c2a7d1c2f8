#pragma once
// The scramble of shipped ahead-of-time images on the iOS road: each byte XOR a small value that
// depends only on its position. XOR is its own inverse, so the build step and the loader share it.
#include <array>
#include <cstdint>
#include <span>

inline constexpr std::array<std::uint8_t, 8> kAotScrambleSequence = {3, 1, 4, 1, 5, 9, 2, 6};

inline void ToggleAotScramble(std::span<std::uint8_t> bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= kAotScrambleSequence[i % kAotScrambleSequence.size()];
}

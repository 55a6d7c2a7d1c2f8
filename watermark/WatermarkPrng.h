#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Orvane::WaterMark {

// The scheme's keyed pseudo-random generator, SplitMix64 over one 64-bit state.
class WatermarkPrng {
 public:
  // The scheme's seed constant: the starting value of DeriveSeed's FNV-style hash, chosen as the
  // 64-bit FNV-1a offset basis. Embedder and detector must
  // use the same value; changing it changes every carrier and the interleave.
  static constexpr std::uint64_t SchemeSeed = 0xCBF29CE484222325ull;
  static constexpr std::uint64_t FnvPrime = 0x100000001B3ull;
  static constexpr std::uint64_t GoldenGamma = 0x9E3779B97F4A7C15ull;

  explicit constexpr WatermarkPrng(std::uint64_t seed) noexcept : m_state(seed) {}

  constexpr std::uint64_t NextUInt64() noexcept {
    m_state += GoldenGamma;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // 0 without advancing when maxExclusive <= 0; else the next output modulo maxExclusive.
  constexpr int NextInt(int maxExclusive) noexcept {
    if (maxExclusive <= 0) return 0;
    return static_cast<int>(NextUInt64() % static_cast<std::uint64_t>(maxExclusive));
  }

  // +1 when the next output's lowest bit is 1, else -1.
  constexpr std::int8_t NextSign() noexcept { return (NextUInt64() & 1u) != 0 ? 1 : -1; }

  // The current state, for inspection (tests); the generator is a plain value.
  constexpr std::uint64_t State() const noexcept { return m_state; }

  // A seed from key bytes (an empty span stands for a missing key), a scope label taken as
  // UTF-16 code units and an index taken as an unsigned 32-bit value.
  static std::uint64_t DeriveSeed(std::span<const std::uint8_t> key, std::u16string_view scope,
                                  std::int32_t index) noexcept;

 private:
  std::uint64_t m_state;
};

}  // namespace Orvane::WaterMark

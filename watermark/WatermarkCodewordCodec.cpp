#include "watermark/WatermarkCodewordCodec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "watermark/WatermarkArgumentException.h"

namespace Orvane::WaterMark {

namespace {

void CheckCodeword(std::span<const std::uint8_t> codeword) {
  if (codeword.size() != static_cast<std::size_t>(WatermarkCoreConfig::CodewordBits)) {
    throw WatermarkArgumentException("codeword", std::string(WatermarkMessages::CodewordLength));
  }
}

// A key whose unsigned order is the ascending order of reliabilities, with NaN below every number
// (so a NaN counts as the least reliable) and -0 equal to +0, so the order is total whatever the
// input holds.
std::uint64_t ReliabilityKey(double value) noexcept {
  if (std::isnan(value)) return 0;
  const auto bits = std::bit_cast<std::uint64_t>(value + 0.0);  // -0 + 0 = +0
  return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

}  // namespace

const Bch31Codec& WatermarkCodewordCodec::Codec() {
  static const Bch31Codec codec;
  return codec;
}

WatermarkCodewordCodec::Codeword WatermarkCodewordCodec::Encode(std::span<const std::uint8_t> payload) {
  if (payload.size() != static_cast<std::size_t>(PayloadBytes)) {
    throw WatermarkArgumentException("payload", std::string(WatermarkMessages::PayloadLength));
  }
  const Bch31Codec& codec = Codec();
  Codeword codeword{};
  for (int i = 0; i < WordCount; ++i) {
    const auto message = static_cast<std::uint16_t>(payload[2 * i] | (payload[2 * i + 1] << 8));
    const std::uint32_t word = codec.EncodePacked(message);
    for (int k = 0; k < WordBits; ++k) codeword[WordBits * i + k] = static_cast<std::uint8_t>((word >> k) & 1u);
  }
  return codeword;
}

WatermarkCodewordCodec::DecodeResult WatermarkCodewordCodec::Decode(std::span<const std::uint8_t> codeword) {
  CheckCodeword(codeword);
  const Bch31Codec& codec = Codec();
  Payload payload{};
  int corrected = 0;
  for (int i = 0; i < WordCount; ++i) {
    const auto word = codeword.subspan(static_cast<std::size_t>(WordBits) * i).first<WordBits>();
    const Bch31Codec::DecodeResult result = codec.DecodePacked(Bch31Codec::Pack(word));
    if (!result.Success) return DecodeResult(false, payload, corrected);
    payload[2 * i] = static_cast<std::uint8_t>(result.Message & 0xFFu);
    payload[2 * i + 1] = static_cast<std::uint8_t>(result.Message >> 8);
    corrected += result.CorrectedBits;
  }
  return DecodeResult(true, payload, corrected);
}

WatermarkCodewordCodec::DecodeResult WatermarkCodewordCodec::DecodeSoft(std::span<const std::uint8_t> codeword,
                                                                        std::span<const double> reliability,
                                                                        int chaseBits) {
  CheckCodeword(codeword);
  if (reliability.size() != codeword.size()) {
    throw WatermarkArgumentException("reliability", std::string(WatermarkMessages::ReliabilityLength));
  }
  const int c = std::clamp(chaseBits, MinChaseBits, MaxChaseBits);
  Payload payload{};
  int corrected = 0;
  for (int i = 0; i < WordCount; ++i) {
    const std::size_t start = static_cast<std::size_t>(WordBits) * i;
    const SoftWordResult result =
        DecodeWordSoft(codeword.subspan(start).first<WordBits>(), reliability.subspan(start).first<WordBits>(), c);
    if (!result.Success) return DecodeResult(false, payload, 0);
    payload[2 * i] = static_cast<std::uint8_t>(result.Message & 0xFFu);
    payload[2 * i + 1] = static_cast<std::uint8_t>(result.Message >> 8);
    corrected += result.CorrectedBits;
  }
  return DecodeResult(true, payload, corrected);
}

// Chase-II on packed words: pattern p flips the test positions of its set
// bits (bit 0 = least reliable), and its syndrome is the hard word's syndrome XOR the syndromes of
// the flipped positions, built incrementally from p with its lowest bit cleared. A successful
// decoding's codeword is the re-encoded message, so its difference from the hard word is
// flips XOR error pattern. No seen-message table is kept: a message met again has the same cost,
// which cannot be strictly lower than the best, so re-scoring it changes nothing.
WatermarkCodewordCodec::SoftWordResult WatermarkCodewordCodec::DecodeWordSoft(
    std::span<const std::uint8_t, WordBits> hardWord, std::span<const double, WordBits> reliability, int chaseBits) {
  const int c = std::clamp(chaseBits, MinChaseBits, MaxChaseBits);
  const Bch31Codec& codec = Codec();
  const std::uint32_t hard = Bch31Codec::Pack(hardWord);

  // Positions by ascending reliability, equal ones in position order: an insertion sort (stable)
  // of the 31 positions on integer keys.
  std::array<std::uint64_t, WordBits> key{};
  for (int i = 0; i < WordBits; ++i) key[i] = ReliabilityKey(reliability[i]);
  std::array<int, WordBits> order{};
  for (int i = 0; i < WordBits; ++i) {
    int k = i;
    while (k > 0 && key[i] < key[order[k - 1]]) {
      order[k] = order[k - 1];
      --k;
    }
    order[k] = i;
  }

  std::array<double, WordBits> weight{};
  for (int i = 0; i < WordBits; ++i) weight[i] = reliability[i] + 0.000001;

  std::array<std::uint16_t, MaxChaseBits> positionSyndrome{};
  for (int j = 0; j < c; ++j) positionSyndrome[j] = codec.Syndrome(1u << order[j]);

  std::array<std::uint16_t, 1u << MaxChaseBits> syndrome;
  std::array<std::uint32_t, 1u << MaxChaseBits> flips;
  syndrome[0] = codec.Syndrome(hard);
  flips[0] = 0;

  SoftWordResult best;
  double bestCost = std::numeric_limits<double>::max();
  const std::uint32_t patterns = 1u << c;
  for (std::uint32_t p = 0; p < patterns; ++p) {
    if (p != 0) {
      const int j = std::countr_zero(p);
      const std::uint32_t previous = p & (p - 1);
      syndrome[p] = static_cast<std::uint16_t>(syndrome[previous] ^ positionSyndrome[j]);
      flips[p] = flips[previous] | (1u << order[j]);
    }
    const std::uint32_t error = codec.ErrorPattern(syndrome[p]);
    if (error == Bch31Codec::NoPattern) continue;
    std::uint32_t difference = flips[p] ^ error;
    const int distance = std::popcount(difference);
    double cost = 0.0;
    while (difference != 0) {  // ascending positions
      cost += weight[std::countr_zero(difference)];
      difference &= difference - 1;
    }
    if (cost < bestCost) {
      bestCost = cost;
      best.Success = true;
      best.Message = static_cast<std::uint16_t>((hard ^ flips[p] ^ error) >> Bch31Codec::ParityBits);
      best.CorrectedBits = distance;
    }
  }
  return best;
}

}  // namespace Orvane::WaterMark

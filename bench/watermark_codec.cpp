// Benchmarks of the watermark's codecs: carrier construction, BCH hard
// decoding, Chase-II soft decoding (c = 8) per word and per 16-byte payload, payload authentication.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "watermark/Bch31Codec.h"
#include "watermark/WatermarkCarrier.h"
#include "watermark/WatermarkCodewordCodec.h"
#include "watermark/WatermarkPayload.h"
#include "watermark/WatermarkPayloadAuth.h"
#include "watermark/WatermarkSettings.h"

using namespace Orvane::WaterMark;

namespace {

// Times the codecs a watermark payload passes through, from carrier and tile construction through
// word and payload decoding to tag generation and checking. MakeWords and MakeSoftInputs build
// their inputs from fixed seeds before the timed loops, so benchmarks that call them with the same
// argument decode the same data and their times can be compared. The decoding loops step through
// these inputs with an index that wraps at the end, and DoNotOptimize keeps the compiler from
// dropping results that nothing else reads.
constexpr int kSamples = 1024;  // inputs cycled through, so branch predictors see varied data

// Received words: codewords with 0..3 errors (all decodable) or uniformly random (mostly not).
std::vector<Bch31Codec::Word> MakeWords(bool random31) {
  const Bch31Codec& bch = WatermarkCodewordCodec::Codec();
  std::mt19937 random(11);
  std::vector<Bch31Codec::Word> words;
  for (int n = 0; n < kSamples; ++n) {
    std::uint32_t packed =
        random31 ? (random() & Bch31Codec::WordMask) : bch.EncodePacked(static_cast<std::uint16_t>(random()));
    // Word n gets n % 4 flips, so n = 7 gets three. Positions are drawn with replacement and a
    // repeated one flips back, so three draws can leave a single error; 3 is the upper bound.
    if (!random31)
      for (int e = n % 4; e > 0; --e) packed ^= 1u << (random() % 31);
    words.push_back(Bch31Codec::Unpack(packed));
  }
  return words;
}

// Noisy soft input as the detector produces it: the codeword with Gaussian noise on a ±1 signal;
// margins (|value|) serve as reliabilities and signs as bits.
struct SoftInput {
  // One entry per codeword bit: 8 words of 31 bits make 248.
  std::array<std::uint8_t, 248> bits;
  std::array<double, 248> reliability;
};

std::vector<SoftInput> MakeSoftInputs(double noise) {
  std::mt19937 random(12);
  std::normal_distribution<double> gauss(0.0, noise);
  // 1024 / 4 = 256 payloads of 8 words each, so 2,048 words in all.
  std::vector<SoftInput> inputs(kSamples / 4);
  for (auto& input : inputs) {
    WatermarkCodewordCodec::Payload payload{};
    for (auto& b : payload) b = static_cast<std::uint8_t>(random());
    const auto codeword = WatermarkCodewordCodec::Encode(payload);
    for (int i = 0; i < 248; ++i) {
      // A set bit with a noise sample of -1.3 gives -0.3: it is received as 0, a wrong bit, but
      // with a reliability of only 0.3, which is what lets a soft decoder suspect it first.
      const double value = (codeword[i] ? 1.0 : -1.0) + gauss(random);
      input.bits[i] = value >= 0 ? 1 : 0;
      input.reliability[i] = value >= 0 ? value : -value;
    }
  }
  return inputs;
}

void BM_CarrierConstruction(benchmark::State& state) {
  for (auto _ : state) {
    WatermarkCarrier carrier(WatermarkSettings::DefaultCarrierKey());
    benchmark::DoNotOptimize(carrier.CellOfBit().data());
  }
}
BENCHMARK(BM_CarrierConstruction);

void BM_CarrierConstructionAndTile(benchmark::State& state) {
  // Encoded once outside the loop, so the time beyond BM_CarrierConstruction is that of BuildTile.
  const auto codeword = WatermarkCodewordCodec::Encode(std::array<std::uint8_t, 16>{1, 2, 3});
  for (auto _ : state) {
    WatermarkCarrier carrier(WatermarkSettings::DefaultCarrierKey());
    auto tile = carrier.BuildTile(codeword);
    benchmark::DoNotOptimize(tile.data());
  }
}
BENCHMARK(BM_CarrierConstructionAndTile);

// Arg 0: codewords with 0..3 errors; arg 1: random words.
void BM_BchHardDecode(benchmark::State& state) {
  const Bch31Codec& bch = WatermarkCodewordCodec::Codec();
  const auto words = MakeWords(state.range(0) != 0);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bch.Decode(words[i]));
    i = (i + 1) % words.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BchHardDecode)->Arg(0)->Arg(1);

void BM_BchHardDecodePacked(benchmark::State& state) {
  const Bch31Codec& bch = WatermarkCodewordCodec::Codec();
  std::vector<std::uint32_t> words;
  // Packing happens before the timed loop, so only DecodePacked is measured, on the same words in
  // the same order as BM_BchHardDecode.
  for (const auto& word : MakeWords(state.range(0) != 0)) words.push_back(Bch31Codec::Pack(word));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bch.DecodePacked(words[i]));
    i = (i + 1) % words.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BchHardDecodePacked)->Arg(0)->Arg(1);

// The yardstick of the soft decoder's goal: 2,048 hard decodes of 31-byte words.
void BM_BchHardDecodeX2048(benchmark::State& state) {
  const Bch31Codec& bch = WatermarkCodewordCodec::Codec();
  const auto words = MakeWords(true);
  for (auto _ : state) {
    // One iteration is the whole batch, two passes over the 1,024 words, so the reported time is
    // per 2,048 decodes and not per word.
    for (int k = 0; k < 2048; ++k) benchmark::DoNotOptimize(bch.Decode(words[k % kSamples]));
  }
}
BENCHMARK(BM_BchHardDecodeX2048);

// The Berlekamp–Massey decoder, for comparison with the table.
void BM_BchAlgebraicDecode(benchmark::State& state) {
  const Bch31Codec& bch = WatermarkCodewordCodec::Codec();
  const auto words = MakeWords(state.range(0) != 0);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bch.DecodeAlgebraic(words[i]));
    i = (i + 1) % words.size();
  }
}
BENCHMARK(BM_BchAlgebraicDecode)->Arg(0)->Arg(1);

// Arg: noise sigma × 100 (0.6 leaves several errors per word, 1.2 makes most words undecodable).
void BM_DecodeSoftWordC8(benchmark::State& state) {
  // The cast comes before the division because range(0) is an integer: 60 / 100 would be 0 instead
  // of 0.6.
  const auto inputs = MakeSoftInputs(static_cast<double>(state.range(0)) / 100.0);
  std::size_t i = 0;
  int word = 0;
  for (auto _ : state) {
    const auto& input = inputs[i];
    // Word w covers entries 31 * w to 31 * w + 30, so word 7 ends at entry 247, the last one. The
    // spans have a fixed extent, so the count passed must be exactly 31.
    const auto result = WatermarkCodewordCodec::DecodeWordSoft(
        std::span<const std::uint8_t, 31>(input.bits.data() + 31 * word, 31),
        std::span<const double, 31>(input.reliability.data() + 31 * word, 31), 8);
    benchmark::DoNotOptimize(result);
    // Moves to the next codeword only after all eight words of this one, so each iteration times a
    // single word.
    if (++word == 8) {
      word = 0;
      i = (i + 1) % inputs.size();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeSoftWordC8)->Arg(0)->Arg(60)->Arg(120);

// The detector's per-candidate cost: DecodeSoft of one 248-entry codeword (16-byte payload), c = 8.
void BM_DecodeSoftPayloadC8(benchmark::State& state) {
  const auto inputs = MakeSoftInputs(static_cast<double>(state.range(0)) / 100.0);
  std::size_t i = 0;
  int successes = 0;
  for (auto _ : state) {
    const auto result = WatermarkCodewordCodec::DecodeSoft(inputs[i].bits, inputs[i].reliability, 8);
    successes += result.Success;
    benchmark::DoNotOptimize(result);
    i = (i + 1) % inputs.size();
  }
  // The share of decodes reporting success at this noise level, to be read beside the time. Inputs
  // repeat after 256 iterations, so longer runs count the same payloads again.
  state.counters["success_rate"] = static_cast<double>(successes) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeSoftPayloadC8)->Arg(0)->Arg(60)->Arg(120);

void BM_DecodeHardPayload(benchmark::State& state) {
  // The same noise as Arg 60 of BM_DecodeSoftPayloadC8, so both decode the same received bits,
  // here without their reliabilities.
  const auto inputs = MakeSoftInputs(0.6);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(WatermarkCodewordCodec::Decode(inputs[i].bits));
    i = (i + 1) % inputs.size();
  }
}
BENCHMARK(BM_DecodeHardPayload);

void BM_EncodePayload(benchmark::State& state) {
  WatermarkCodewordCodec::Payload payload{};
  for (auto _ : state) {
    // Changes the input on each iteration so the encoding can't be computed once and reused; the
    // byte wraps from 255 to 0.
    payload[0]++;
    benchmark::DoNotOptimize(WatermarkCodewordCodec::Encode(payload));
  }
}
BENCHMARK(BM_EncodePayload);

void BM_PayloadAuthGenerate(benchmark::State& state) {
  const std::vector<std::uint8_t> secret(32, 0x42);
  std::uint64_t recordId = 0;
  // The record id grows before each call, so no two iterations authenticate the same fields.
  for (auto _ : state) benchmark::DoNotOptimize(WatermarkPayloadAuth::Generate(secret, 1, 0, ++recordId));
}
BENCHMARK(BM_PayloadAuthGenerate);

void BM_PayloadAuthVerify(benchmark::State& state) {
  const std::vector<std::uint8_t> secret(32, 0x42);
  // Made from the same secret and fields as the payload below, so Verify is timed on a matching
  // tag. If either set of values changes, the other must follow.
  const auto tag = WatermarkPayloadAuth::Generate(secret, 1, 0, 77);
  const auto bytes = WatermarkPayload(1, 0, 77, tag).ToBytes();
  for (auto _ : state) {
    // Parsing is inside the loop, so the figure covers FromBytes and Verify together.
    const WatermarkPayload payload = WatermarkPayload::FromBytes(bytes);
    benchmark::DoNotOptimize(WatermarkPayloadAuth::Verify(secret, payload));
  }
}
BENCHMARK(BM_PayloadAuthVerify);

}  // namespace

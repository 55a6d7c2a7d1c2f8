// Array and string reads of the binary helpers. Figures: bytes_per_second of 64 MB array reads
// against memcpy of the same bytes (into a new allocation, as a read must make one, and into a
// buffer that exists), and the time to read a million short int32-prefixed strings.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/binary/NetUtils.h"

namespace {

// Measures how fast the binary helpers turn a byte buffer into arrays and strings, with plain
// memcpy as the yardstick. Array inputs are built once per benchmark, before timing starts, and
// ReadArray runs whichever read function it is handed over them. The array and memcpy cases report
// the same payload size, so their rates compare directly.
constexpr std::size_t ArrayBytes = 64u << 20;

// int32 count followed by the elements' bytes.
std::vector<std::uint8_t> ArrayInput(std::size_t elementSize) {
  // The count goes in first and the fill starts at index 4, so the prefix survives. For 4-byte
  // elements the count is 67108864 / 4 = 16777216, for 8-byte ones 8388608.
  std::vector<std::uint8_t> bytes;
  BinaryWriter writer(bytes);
  writer.WriteInt32(static_cast<std::int32_t>(ArrayBytes / elementSize));
  bytes.resize(4 + ArrayBytes);
  for (std::size_t i = 4; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31);
  return bytes;
}

// elementSize has to match what `read` expects, since it sets the count in the prefix. A new
// reader per iteration starts again at the prefix, and the result's allocation and release are
// both timed.
template <class Read>
void ReadArray(benchmark::State& state, std::size_t elementSize, Read read) {
  const std::vector<std::uint8_t> input = ArrayInput(elementSize);
  for (auto _ : state) {
    BinaryReader reader(input);
    auto values = read(reader);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ArrayBytes));
}

void BM_ReadEintArray(benchmark::State& state) { ReadArray(state, 4, NetUtils::ReadEintArray); }
void BM_ReadFloatArray(benchmark::State& state) { ReadArray(state, 4, NetUtils::ReadFloatArray); }
void BM_ReadLongArray(benchmark::State& state) { ReadArray(state, 8, NetUtils::ReadLongArray); }

void BM_MemcpyIntoNewAllocation(benchmark::State& state) {
  const std::vector<std::uint8_t> input = ArrayInput(4);
  for (auto _ : state) {
    // Left uninitialised, so no zero fill is added to the cost of the copy.
    auto out = std::make_unique_for_overwrite<std::uint8_t[]>(ArrayBytes);
    // Skips the 4-byte count, leaving exactly ArrayBytes to copy.
    std::memcpy(out.get(), input.data() + 4, ArrayBytes);
    benchmark::DoNotOptimize(out.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ArrayBytes));
}

void BM_MemcpyIntoExistingBuffer(benchmark::State& state) {
  const std::vector<std::uint8_t> input = ArrayInput(4);
  // Zero-filled before the loop, so the first touch of its memory is not timed.
  std::vector<std::uint8_t> out(ArrayBytes);
  for (auto _ : state) {
    std::memcpy(out.data(), input.data() + 4, ArrayBytes);
    benchmark::DoNotOptimize(out.data());
    // Makes the copied bytes count as observed; otherwise the compiler could drop copies that
    // nothing reads.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ArrayBytes));
}

void BM_ReadUTFMillionShortStrings(benchmark::State& state) {
  constexpr int Count = 1'000'000;
  std::vector<std::uint8_t> input;
  BinaryWriter writer(input);
  // Texts run from item_0 to item_999999, 6 to 11 characters each.
  for (int i = 0; i < Count; ++i) NetUtils::WriteUTF("item_" + std::to_string(i), writer);
  for (auto _ : state) {
    BinaryReader reader(input);
    std::size_t total = 0;
    for (int i = 0; i < Count; ++i) total += NetUtils::ReadUTF(reader).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * Count);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

BENCHMARK(BM_ReadEintArray)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFloatArray)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLongArray)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyIntoNewAllocation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyIntoExistingBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadUTFMillionShortStrings)->Unit(benchmark::kMillisecond);

}  // namespace

// Extraction throughput of the atomic, checked extractor against the unzip command line on the
// same archive in the same run. Figures: bytes_per_second of uncompressed content.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/archive/ZipExtract.h"
#include "engine/archive/ZipWriter.h"

namespace {

namespace fs = std::filesystem;

// Builds one archive in a temporary directory and times its extraction by the engine and by the
// unzip command. Both benchmarks share the fixture that Data creates on first use, before their
// timed loops, and each extracts into its own subdirectory of the fixture's root. Throughput is
// computed from the uncompressed byte total gathered while the archive is written.
struct Fixture {
  fs::path root;
  fs::path archive;
  std::uint64_t bytes = 0;

  Fixture() {
    // The process id keeps runs going on at the same time out of each other's directories.
    root = fs::temp_directory_path() / ("bench_zip_extract." + std::to_string(::getpid()));
    fs::create_directories(root);
    archive = root / "ll.lib";
    engine::ZipWriter writer = engine::ZipWriter::Create(archive);
    // Module-like content: three large entries of mixed compressibility and many small files.
    std::mt19937_64 random(3);
    auto addEntry = [&](const std::string& name, std::uint64_t size) {
      writer.AddGenerated(name, size,
                          [seed = random()](std::uint64_t offset, std::span<std::uint8_t> out) {
                            for (std::size_t i = 0; i < out.size(); ++i) {
                              const std::uint64_t at = offset + i;
                              const std::uint64_t mixed = (at / 8) * 0x9E3779B97F4A7C15ull ^ seed;
                              // In each group of 8 bytes the first four hold the offset / 1024 and
                              // the last four repeat one hashed byte: offset 5000 gives 4, offset
                              // 5004 the top byte of the hash for group 625.
                              out[i] = (at & 4) ? static_cast<std::uint8_t>(mixed >> 56)
                                                : static_cast<std::uint8_t>(at >> 10);
                            }
                          },
                          {.compress = true, .level = 6});
      bytes += size;
    };
    addEntry("Model", 24u << 20);
    addEntry("Hotfix", 24u << 20);
    addEntry("l", 12u << 20);
    writer.AddDirectory("res/");
    for (int i = 0; i < 200; ++i) addEntry("res/f" + std::to_string(i), 20000);
    if (!writer.Close()) std::abort();
  }
  ~Fixture() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void BM_ExtractAll(benchmark::State& state) {
  Fixture& data = Data();
  engine::ExtractOptions options;
  options.bufferSize = static_cast<std::size_t>(state.range(0));
  options.syncToDisk = state.range(1) != 0;
  const fs::path target = data.root / "ours";
  for (auto _ : state) {
    // Opening the archive is timed too, since unzip also has to open it on each run.
    const engine::ZipArchive archive = engine::ZipArchive::OpenFile(data.archive);
    const auto result = engine::ExtractAll(archive, target, options);
    if (!result) {
      state.SkipWithError(result.error.c_str());
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.bytes));
}
// Buffer 2048, 64 KiB and 256 KiB (the game's); without and with flushing to disk.
BENCHMARK(BM_ExtractAll)
    ->Args({2048, 0})
    ->Args({65536, 0})
    ->Args({262144, 0})
    ->Args({2048, 1})
    ->Args({262144, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_UnzipCommandLine(benchmark::State& state) {
  Fixture& data = Data();
  // With -o unzip overwrites without asking; from the second iteration on the files exist and it
  // would otherwise prompt.
  const std::string command = "unzip -q -o '" + data.archive.string() + "' -d '" + (data.root / "unzip").string() + "'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("unzip failed (is it installed?)");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.bytes));
}
// Real time is needed because the work runs in a child process, whose CPU time isn't counted as
// the benchmark's own.
BENCHMARK(BM_UnzipCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

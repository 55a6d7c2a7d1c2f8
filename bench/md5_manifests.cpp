// MD5 of a 100 MB file against the md5sum program on the same file in the same run, with the
// resident memory that hashing adds (the file is read in fixed blocks), and the comparison of two
// version manifests of 10,000 to 100,000 lines (linear in the lines).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/hash/MD5Compare.h"
#include "core/hash/MD5Utils.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::size_t FileBytes = 100u << 20;

struct HashedFile {
  fs::path root = fs::temp_directory_path() / ("bench_md5_manifests." + std::to_string(::getpid()));
  fs::path file = root / "content.bin";

  HashedFile() {
    fs::create_directories(root);
    std::ofstream out(file, std::ios::binary);
    std::vector<char> block(1 << 20);
    for (std::size_t written = 0; written < FileBytes; written += block.size()) {
      for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((written + i) * 2654435761u >> 13);
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
  }
  ~HashedFile() { fs::remove_all(root); }
};

const HashedFile& File() {
  static const HashedFile file;
  return file;
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
long StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

void BM_MD5File(benchmark::State& state) {
  const std::string path = File().file.string();
  MD5Utils::MD5File(path);  // the file is in the page cache for both contenders
  // Resets the peak resident size to the current one, so the peak below is what hashing adds.
  std::ofstream("/proc/self/clear_refs") << "5";
  const long rssBefore = StatusKb("VmRSS");
  for (auto _ : state) benchmark::DoNotOptimize(MD5Utils::MD5File(path));
  state.counters["peak_rss_growth_kb"] = static_cast<double>(StatusKb("VmHWM") - rssBefore);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FileBytes));
}

void BM_Md5sumProgram(benchmark::State& state) {
  const std::string path = File().file.string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    char program[] = "md5sum";
    std::vector<char*> argv{program, const_cast<char*>(path.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "md5sum", &actions, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("md5sum could not be started");
      break;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("md5sum failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FileBytes));
}

// A manifest of `lines` entries; `changed` every tenth digest differs.
std::string Manifest(int lines, bool changed) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    const std::string digest = MD5Utils::MDEncode(std::to_string(changed && i % 10 == 0 ? -i : i));
    text += "Assets/Bundles/res_" + std::to_string(i) + ".bundle," + digest + "," + std::to_string(i * 37) + "\n";
  }
  return text;
}

void BM_CompareVersionNames(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string oldText = Manifest(lines, false);
  const std::string newText = Manifest(lines, true);
  for (auto _ : state) benchmark::DoNotOptimize(MD5Compare::CompareVersion(oldText, newText, true));
  state.SetComplexityN(lines);
}

void BM_CompareVersionItems(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string oldText = Manifest(lines, false);
  const std::string newText = Manifest(lines, true);
  for (auto _ : state) benchmark::DoNotOptimize(MD5Compare::CompareVersion(oldText, newText));
  state.SetComplexityN(lines);
}

BENCHMARK(BM_MD5File)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Md5sumProgram)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CompareVersionNames)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_CompareVersionItems)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

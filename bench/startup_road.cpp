// The loader road's cost.
//
// BM_ColdStartToEntry: a fresh process (this binary again, told by the environment to play the
// child) from spawn to the sample entry's log line, split by stage: process start and player
// (spawn → bridge ready), metadata (the shipped images, one per frame), decipher, load, entry.
// The decipher span is measured on its own in the child on the same sealed bytes once the entry
// has run (outside the total); load is the finishing step's span minus it. Frames run back to
// back on the manual clock, so the metadata stage shows the road's cost, not a display's pacing.
//
// BM_ModuleLoadPerMB / BM_DecipherPerMB: ModuleLoader::Load and EnTUtils::DecryptBytes of a sample
// module padded to the given size.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/log/TDebug.h"
#include "engine/base/Debug.h"
#include "engine/hotload/ModuleLoader.h"
#include "engine/loop/Player.h"
#include "engine/scene/GameObject.h"
#include "startup/launch/ILRBridge.h"
#include "startup/modules/EnTUtils.h"
#include "startup/modules/ModuleKeyConstants.h"
#include "startup/modules/SceneEnKey.h"
#include "startup/version/LoadDllHelper.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

constexpr const char* kChildEnv = "GAMECORE_COLD_START_DIR";
constexpr const char* kScreenEnv = "GAMECORE_COLD_START_SCREEN";
const char* const kModules[] = {"Model", "Hotfix", "l"};

std::int64_t NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);  // system-wide: comparable between parent and child
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

fs::path BuildDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

ByteArray ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const ByteArray& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The key pieces as the sample's first scene sets them.
void SetSampleKeyPieces() {
  std::ifstream in(fs::path(GAMECORE_SOURCE_DIR) / "samples" / "package" / "Scenes" / "Launch.scene.json");
  const auto scene = nlohmann::json::parse(in);
  for (const auto& object : scene["objects"])
    for (const auto& component : object.value("components", nlohmann::json::array()))
      if (component["type"] == "SceneEnKey2") {
        const auto& f = component["fields"];
        SceneEnKey2::StaticSceneKey1 = f["SceneKey1"];
        SceneEnKey2::StaticSceneKey2 = f["SceneKey2"];
        SceneEnKey2::StaticSceneKey3 = f["SceneKey3"];
        SceneEnKey2::StaticSceneKey4 = f["SceneKey4"];
      }
  EnTUtils::CreateOtherNum = module_key::kCreateOtherNum;
  EnTUtils::CreateOtherNum_Hard = module_key::kCreateOtherNumHard;
}

engine::PlayerSettings Settings(const fs::path& dir, int width, int height) {
  engine::PlayerSettings s;
  s.manualClock = true;
  s.packageDir = (dir / "package").string();
  s.dataDir = (dir / "data").string();
  s.screenWidth = width;
  s.screenHeight = height;
  return s;
}

// The child: the road from a ready bridge to the entry line; stage times on stdout.
[[noreturn]] void RunChild(const fs::path& dir) {
  const std::int64_t mainReached = NowNs();
  engine::Debug::SetConsoleEnabled(false);
  int width = 1080, height = 2400;
  if (const char* screen = std::getenv(kScreenEnv)) std::sscanf(screen, "%dx%d", &width, &height);
  std::map<std::string, std::int64_t> marks;
  engine::Debug::AddCallback([&](const std::string& message, const std::string&, engine::LogType type) {
    if (type == engine::LogType::Exception) std::fprintf(stderr, "%s\n", message.c_str());
    for (const char* mark : {"初始appdomain", "木有pdb的初始化", "GameLauncher.AddGameLauncher:"})
      if (message.starts_with(mark) && !marks.count(mark)) marks[mark] = NowNs();
  });
  {
    engine::Player player(Settings(dir, width, height));
    SetSampleKeyPieces();
    TDebug::LogLevel = TDebug::LogLevelType::TRACE;
    ModuleList list;
    for (const char* name : kModules) list.push_back({ReadFile(dir / (std::string(name) + ".sealed")), {}});
    auto* bridge = engine::GameObject::Create("BridgeRoot")->AddComponent<ILRBridge>();
    bridge->Init();
    const std::int64_t ready = NowNs();
    bridge->InitILRDll(&list, "");
    int frames = 0;
    while (!marks.count("GameLauncher.AddGameLauncher:") && frames < 1000) {
      player.Step();
      ++frames;
    }
    if (!marks.count("GameLauncher.AddGameLauncher:") || !marks.count("木有pdb的初始化")) std::_Exit(2);
    // Outside the timed start: the finishing step's decipher share, on the same bytes and key.
    const std::u16string key = LoadDllHelper::GetDllEnKey(16);
    const std::int64_t decipherStart = NowNs();
    for (const auto& [module, symbols] : list) benchmark::DoNotOptimize(EnTUtils::DecryptBytes(module, key));
    const std::int64_t decipherNs = NowNs() - decipherStart;
    std::printf("main %lld\nready %lld\ndecipher %lld\nmetadata_end %lld\nfinish_loaded %lld\nentry %lld\nframes %d\n",
                static_cast<long long>(mainReached), static_cast<long long>(ready), static_cast<long long>(decipherNs),
                static_cast<long long>(marks["初始appdomain"]), static_cast<long long>(marks["木有pdb的初始化"]),
                static_cast<long long>(marks["GameLauncher.AddGameLauncher:"]), frames);
    std::fflush(stdout);
  }
  std::_Exit(0);
}

// Runs before the benchmark's main in the child, after the libraries have been initialised.
const bool kIsChild = [] {
  if (const char* dir = std::getenv(kChildEnv)) RunChild(dir);
  return false;
}();

// The package the child plays: the sample package with the build's images shipped, and the
// sample modules sealed under the module key.
fs::path PrepareColdStartDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("gamecore-coldstart-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d / "package" / "StreamingAssets" / "Android");
    std::atexit(
        [] { fs::remove_all(fs::temp_directory_path() / ("gamecore-coldstart-" + std::to_string(::getpid()))); });
    fs::copy(fs::path(GAMECORE_SOURCE_DIR) / "samples" / "package", d / "package", fs::copy_options::recursive);
    fs::copy(BuildDir() / "aot", d / "package" / "StreamingAssets" / "Android" / "AOTAssembly",
             fs::copy_options::recursive);
    engine::Player player(Settings(d, 64, 64));
    SetSampleKeyPieces();
    const std::u16string key = LoadDllHelper::GetDllEnKey(16);
    for (const char* name : kModules)
      WriteFile(d / (std::string(name) + ".sealed"),
                EnTUtils::EncryptBytes(ReadFile(BuildDir() / "logic" / name), key));
    return d;
  }();
  return dir;
}

std::map<std::string, long long> SpawnChild(const fs::path& dir, const std::string& screen, std::int64_t& spawnedAt) {
  int out[2];
  if (::pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);
  envText.push_back(std::string(kChildEnv) + "=" + dir.string());
  envText.push_back(std::string(kScreenEnv) + "=" + screen);
  fs::remove_all(dir / "data");  // every start is a first start
  std::vector<char*> env;
  for (auto& e : envText) env.push_back(e.data());
  env.push_back(nullptr);
  std::string exe = fs::read_symlink("/proc/self/exe").string();
  char* argv[] = {exe.data(), nullptr};
  pid_t pid = 0;
  spawnedAt = NowNs();
  const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  if (rc == 0) ::waitpid(pid, &status, 0);
  std::map<std::string, long long> values;
  if (rc != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return values;
  std::istringstream lines(text);
  std::string name;
  long long value = 0;
  while (lines >> name >> value) values[name] = value;
  return values;
}

void BM_ColdStartToEntry(benchmark::State& state) {
  const std::string screen = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
  const fs::path dir = PrepareColdStartDir();
  std::map<std::string, double> sums;
  for (auto _ : state) {
    std::int64_t spawnedAt = 0;
    auto v = SpawnChild(dir, screen, spawnedAt);
    if (v.empty()) {
      state.SkipWithError("the child did not reach the entry");
      return;
    }
    const double total = static_cast<double>(v["entry"] - spawnedAt);
    state.SetIterationTime(total / 1e9);
    sums["start_ms"] += static_cast<double>(v["ready"] - spawnedAt);
    sums["metadata_ms"] += static_cast<double>(v["metadata_end"] - v["ready"]);
    sums["decipher_ms"] += static_cast<double>(v["decipher"]);
    sums["load_ms"] += static_cast<double>(v["finish_loaded"] - v["metadata_end"] - v["decipher"]);
    sums["entry_ms"] += static_cast<double>(v["entry"] - v["finish_loaded"]);
    sums["frames"] += static_cast<double>(v["frames"]) * 1e6;
  }
  for (const auto& [name, sum] : sums) state.counters[name] = sum / 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ColdStartToEntry)
    ->Args({1080, 2400})
    ->Args({108, 240})
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// A sample module with `megabytes` of padding behind it; `serial` keeps every copy distinct, as
// the loader maps the same bytes only once.
ByteArray PaddedModule(std::int64_t megabytes, std::uint64_t serial) {
  ByteArray bytes = ReadFile(BuildDir() / "logic" / "Model");
  bytes.resize(static_cast<std::size_t>(megabytes) << 20, 0);
  for (int i = 0; i < 8; ++i)
    bytes[bytes.size() - 1 - static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(serial >> (8 * i));
  return bytes;
}

void BM_ModuleLoadPerMB(benchmark::State& state) {
  static std::uint64_t serial = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ByteArray bytes = PaddedModule(state.range(0), ++serial);
    state.ResumeTiming();
    const engine::Result<engine::Assembly*> assembly = engine::ModuleLoader::Load(bytes);
    state.PauseTiming();
    if (!assembly) {
      state.SkipWithError(assembly.error().c_str());
      return;
    }
    engine::AppDomain::Remove(*assembly);  // the next copy registers the same name
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * (state.range(0) << 20));
  state.counters["time_per_MB"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Each loaded copy stays mapped for the process, so the iterations are few and fixed.
BENCHMARK(BM_ModuleLoadPerMB)->Arg(1)->Iterations(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModuleLoadPerMB)->Arg(4)->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModuleLoadPerMB)->Arg(16)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModuleLoadPerMB)->Arg(32)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_DecipherPerMB(benchmark::State& state) {
  EnTUtils::CreateOtherNum = module_key::kCreateOtherNum;
  EnTUtils::CreateOtherNum_Hard = module_key::kCreateOtherNumHard;
  const std::u16string key = u"cKTOXHwA9A1GWpKS";
  const ByteArray sealed = EnTUtils::EncryptBytes(PaddedModule(state.range(0), 0), key);
  for (auto _ : state) benchmark::DoNotOptimize(EnTUtils::DecryptBytes(sealed, key));
  state.SetBytesProcessed(state.iterations() * (state.range(0) << 20));
}
BENCHMARK(BM_DecipherPerMB)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

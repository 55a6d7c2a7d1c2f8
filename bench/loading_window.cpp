// The loading window while a newer module archive is installed: the real frame loop on the real
// clock, frames back to back, runs the logic-version check against the embedded version service
// on loopback, from the first GET to the hand-over of a 20 MB and a 40 MB archive. Figures:
//   after_download_max_frame_ms  the longest frame from the end of the download to the hand-over
//   after_download_frames        frames in that span (the window is drawn in every one)
//   handover_frame_ms            the frame that hands the modules over (and stores the version)
//   max_frame_ms                 the longest frame of the whole road, download included
//   road_ms                      first GET to hand-over
// against curl, sha256sum and unzip of the same archive in the same run (BM_CommandLines).
//   bench_loading_window --benchmark_repetitions=3
// Needs the built version-service, publisher, logic modules and sample package beside this binary.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/loop/Player.h"
#include "engine/scene/GameObject.h"
#include "startup/version/LoadDllHelper.h"
#include "startup/version/VersionCheckSettings.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kVersion = "1.1";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path BuildDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// A published tree with an archive of about `archiveBytes`, served by the version service.
class Delivery {
 public:
  explicit Delivery(std::size_t archiveBytes) {
    std::string pattern = (fs::temp_directory_path() / "bench-loading-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    work_ = pattern;
    PadModules(BuildDir() / "logic", archiveBytes);
    const std::string publish = (BuildDir() / "publisher").string() + " --modules '" + (work_ / "modules").string() +
                                "' --package '" GAMECORE_SOURCE_DIR "/samples/package'" + " --version " + kVersion +
                                " --out '" + (work_ / "tree").string() + "' --keys '" + (work_ / "keys").string() +
                                "' > '" + (work_ / "publisher.out").string() + "' 2>&1";
    if (std::system(publish.c_str()) != 0) throw std::runtime_error("publisher: " + ReadText(work_ / "publisher.out"));
    const std::string text = ReadText(work_ / "publisher.out");
    const std::string marker = "--archive-public-key): ";
    const auto at = text.find(marker);
    if (at == std::string::npos) throw std::runtime_error("no public key in the publisher's output");
    publicKeyHex_ = text.substr(at + marker.size(), 64);
    StartService();
    archive_ = work_ / "tree/Android/1.0.0/official/ll.lib";
  }
  ~Delivery() {
    if (servicePid_ > 0) {
      ::kill(servicePid_, SIGTERM);
      ::waitpid(servicePid_, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(work_, ec);
  }
  const fs::path& work() const { return work_; }
  const fs::path& archive() const { return archive_; }
  const std::string& publicKeyHex() const { return publicKeyHex_; }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string ArchiveUrl() const { return "http://" + host() + "/Android/1.0.0/official/ll.lib"; }

 private:
  void PadModules(const fs::path& built, std::size_t archiveBytes) {
    fs::create_directories(work_ / "modules");
    std::size_t size = 0;
    for (const char* name : {"Model", "Hotfix", "l"}) {
      fs::copy_file(built / name, work_ / "modules" / name);
      size += fs::file_size(built / name);
    }
    std::ofstream hotfix(work_ / "modules/Hotfix", std::ios::binary | std::ios::app);
    std::mt19937_64 random(5);
    for (std::size_t written = size; written < archiveBytes; written += 8) {
      const std::uint64_t word = random();
      hotfix.write(reinterpret_cast<const char*>(&word), 8);
    }
  }
  void StartService() {
    const fs::path out = work_ / "service.out";
    const fs::path binary = BuildDir() / "version-service";
    servicePid_ = ::fork();
    if (servicePid_ == 0) {
      const std::string root = (work_ / "tree").string();
      std::freopen(out.c_str(), "w", stdout);
      std::freopen((work_ / "service.log").c_str(), "w", stderr);
      ::execl(binary.c_str(), binary.c_str(), "--root", root.c_str(), "--port", "0", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const std::string prefix = "listening on http://127.0.0.1:";
    for (int i = 0; i < 500 && port_ == 0; ++i) {
      const std::string text = ReadText(out);
      if (text.rfind(prefix, 0) == 0 && text.find('\n') != std::string::npos)
        port_ = std::stoi(text.substr(prefix.size()));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (port_ == 0) throw std::runtime_error("the version service did not start");
  }

  fs::path work_;
  fs::path archive_;
  std::string publicKeyHex_;
  pid_t servicePid_ = -1;
  int port_ = 0;
};

Delivery& Shared(std::size_t megabytes) {
  static std::map<std::size_t, std::unique_ptr<Delivery>> deliveries;
  auto& delivery = deliveries[megabytes];
  if (!delivery) delivery = std::make_unique<Delivery>(megabytes << 20);
  return *delivery;
}

// The sample package pointed at the service, its local logic version older than the published one.
fs::path PreparePackage(const Delivery& delivery) {
  const fs::path package = delivery.work() / "package";
  if (fs::exists(package)) return package;
  fs::copy(fs::path(GAMECORE_SOURCE_DIR) / "samples/package", package, fs::copy_options::recursive);
  const fs::path settingsPath = package / "Resources/Data/Android/AppSetting.json";
  nlohmann::json settings = nlohmann::json::parse(ReadText(settingsPath));
  settings["AppHost"] = delivery.host();
  std::ofstream(settingsPath, std::ios::binary | std::ios::trunc) << settings.dump();
  return package;
}

struct RoadRun {
  bool handedOver = false;
  double roadMs = 0;
  double maxFrameAfterDownloadMs = 0;
  int framesAfterDownload = 0;
  double handOverFrameMs = 0;
  double maxFrameMs = 0;
};

// One check from a fresh data folder to the hand-over, every frame timed.
RoadRun RunRoad(const Delivery& delivery) {
  const fs::path data = delivery.work() / "data";
  fs::remove_all(data);
  fs::create_directories(data);
  engine::PlayerSettings settings;
  settings.packageDir = PreparePackage(delivery).string();
  settings.dataDir = data.string();
  settings.apkPath = (BuildDir() / "samples/package.apk").string();
  RoadRun run;
  engine::Player player(settings);
  if (!player.Service<VersionCheckSettings>().SetArchivePublicKeyHex(delivery.publicKeyHex())) return run;
  const fs::path staged = data / (std::string(".ll.lib-") + kVersion + ".part");
  const auto archiveBytes = fs::file_size(delivery.archive());
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto* helper = engine::GameObject::Create("BridgeRoot")->AddComponent<LoadDllHelper>();
  helper->LoadDll([&](const ModuleList*, const std::string&) { run.handedOver = true; });
  bool downloaded = false;
  while (!run.handedOver && Clock::now() - start < std::chrono::seconds(60)) {
    const auto before = Clock::now();
    player.Step();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
    run.maxFrameMs = std::max(run.maxFrameMs, ms);
    if (run.handedOver) {
      run.handOverFrameMs = ms;
    } else if (downloaded) {
      ++run.framesAfterDownload;
      run.maxFrameAfterDownloadMs = std::max(run.maxFrameAfterDownloadMs, ms);
    }
    std::error_code ec;
    if (!downloaded && fs::file_size(staged, ec) == archiveBytes && !ec) downloaded = true;
  }
  run.roadMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  player.Shutdown();
  return run;
}

void BM_LoadingWindow(benchmark::State& state) {
  const Delivery& delivery = Shared(static_cast<std::size_t>(state.range(0)));
  RoadRun worst;
  double roadMs = 0;
  for (auto _ : state) {
    const RoadRun run = RunRoad(delivery);
    if (!run.handedOver) {
      state.SkipWithError("no hand-over");
      return;
    }
    roadMs += run.roadMs;
    worst.maxFrameAfterDownloadMs = std::max(worst.maxFrameAfterDownloadMs, run.maxFrameAfterDownloadMs);
    worst.maxFrameMs = std::max(worst.maxFrameMs, run.maxFrameMs);
    worst.handOverFrameMs = std::max(worst.handOverFrameMs, run.handOverFrameMs);
    worst.framesAfterDownload = std::max(worst.framesAfterDownload, run.framesAfterDownload);
  }
  state.counters["road_ms"] = roadMs / static_cast<double>(state.iterations());
  state.counters["after_download_max_frame_ms"] = worst.maxFrameAfterDownloadMs;
  state.counters["after_download_frames"] = worst.framesAfterDownload;
  state.counters["handover_frame_ms"] = worst.handOverFrameMs;
  state.counters["max_frame_ms"] = worst.maxFrameMs;
}
BENCHMARK(BM_LoadingWindow)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same bytes through the command lines, process starts included: download, hash, unpack.
void BM_CommandLines(benchmark::State& state) {
  const Delivery& delivery = Shared(static_cast<std::size_t>(state.range(0)));
  const fs::path out = delivery.work() / "curl.lib";
  const fs::path folder = delivery.work() / "unzip";
  const std::string command = "curl -s -f --noproxy '*' -o '" + out.string() + "' '" + delivery.ArchiveUrl() +
                              "' && sha256sum '" + out.string() + "' > /dev/null && unzip -o -q '" + out.string() +
                              "' -d '" + folder.string() + "'";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(folder);
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("curl, sha256sum or unzip failed");
      return;
    }
  }
}
BENCHMARK(BM_CommandLines)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

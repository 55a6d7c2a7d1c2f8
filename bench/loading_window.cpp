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

#include "bench/support/PublishedDelivery.h"
#include "engine/loop/Player.h"
#include "engine/scene/GameObject.h"
#include "startup/version/LoadDllHelper.h"
#include "startup/version/VersionCheckSettings.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kVersion = "1.1";

using bench_support::BuildDir;
using bench_support::ReadText;
using Delivery = bench_support::PublishedDelivery;

Delivery& Shared(std::size_t megabytes) {
  static std::map<std::size_t, std::unique_ptr<Delivery>> deliveries;
  auto& delivery = deliveries[megabytes];
  if (!delivery) delivery = std::make_unique<Delivery>("bench-loading", megabytes << 20, kVersion);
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
  const auto archiveBytes = fs::file_size(delivery.archivePath());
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
  const std::string command = "curl -s -f --noproxy '*' -o '" + out.string() + "' '" + delivery.Url("ll.lib") +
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

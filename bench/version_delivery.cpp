// From the first GET to the hand-over of a 20 MB module archive served by the embedded version
// service on loopback, stage by stage (version document, download, verify, unpack, reading the
// modules), against the curl and unzip command lines on the same files in the same run.
//   bench_version_delivery --benchmark_min_time=1
// Needs the built version-service, publisher and logic modules beside this binary. The game
// polls its downloads once per frame; here frames run back to back, so the figures are the
// code's own cost, not the frame rate's.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/files/FileBaseUtils.h"
#include "engine/net/HttpClient.h"
#include "startup/version/ArchiveSeal.h"
#include "startup/version/VersionCheckSettings.h"
#include "startup/version/VersionDocument.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kArchiveBytes = 20u << 20;
constexpr const char* kVersion = "1.1";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int Run(const std::string& command) { return std::system(command.c_str()); }

// The published tree and the running service, made once for the whole run.
class Delivery {
 public:
  Delivery() {
    std::string pattern = (fs::temp_directory_path() / "bench-delivery-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    work_ = pattern;
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path();
    PadModules(build / "logic");
    const std::string publish = (build / "publisher").string() + " --modules '" + (work_ / "modules").string() +
                                "' --package '" GAMECORE_SOURCE_DIR "/samples/package'" + " --version " + kVersion +
                                " --out '" + (work_ / "tree").string() + "' --keys '" + (work_ / "keys").string() +
                                "' > '" + (work_ / "publisher.out").string() + "' 2>&1";
    if (Run(publish) != 0) throw std::runtime_error("publisher failed: " + ReadText(work_ / "publisher.out"));
    const std::string text = ReadText(work_ / "publisher.out");
    const std::string marker = "--archive-public-key): ";
    const auto at = text.find(marker);
    if (at == std::string::npos || !ParseKeyHex(text.substr(at + marker.size(), 64), publicKey_)) {
      throw std::runtime_error("no public key in the publisher's output");
    }
    StartService(build / "version-service");
    archivePath_ = work_ / "tree/Android/1.0.0/official/ll.lib";
  }
  ~Delivery() {
    if (servicePid_ > 0) {
      ::kill(servicePid_, SIGTERM);
      ::waitpid(servicePid_, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(work_, ec);
  }

  std::string Url(const char* file) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/Android/1.0.0/official/" + file + "?t=638712345678";
  }
  const fs::path& work() const { return work_; }
  const fs::path& archivePath() const { return archivePath_; }
  const Key32& publicKey() const { return publicKey_; }
  std::size_t archiveBytes() const { return static_cast<std::size_t>(fs::file_size(archivePath_)); }

 private:
  // The built modules, "Hotfix" padded with random bytes so that the archive is 20 MB.
  void PadModules(const fs::path& built) {
    fs::create_directories(work_ / "modules");
    std::size_t size = 0;
    for (const char* name : {"Model", "Hotfix", "l"}) {
      fs::copy_file(built / name, work_ / "modules" / name);
      size += fs::file_size(built / name);
    }
    std::ofstream hotfix(work_ / "modules/Hotfix", std::ios::binary | std::ios::app);
    std::mt19937_64 random(5);
    for (std::size_t written = size; written < kArchiveBytes; written += 8) {
      const std::uint64_t word = random();
      hotfix.write(reinterpret_cast<const char*>(&word), 8);
    }
  }
  void StartService(const fs::path& binary) {
    const fs::path out = work_ / "service.out";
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
  fs::path archivePath_;
  Key32 publicKey_{};
  pid_t servicePid_ = -1;
  int port_ = 0;
};

Delivery& Shared() {
  static Delivery delivery;
  return delivery;
}

std::vector<std::uint8_t> Get(engine::HttpClient& client, const std::string& url, benchmark::State& state) {
  auto request = client.Get(url, 30);
  while (!request->isDone()) client.Poll();
  if (!request->succeeded()) {
    state.SkipWithError(request->error().c_str());
    return {};
  }
  const auto bytes = request->downloadedBytes();
  return {bytes.begin(), bytes.end()};
}

std::optional<VersionDocument> Document(engine::HttpClient& client, benchmark::State& state) {
  auto document = VersionDocument::FromBody(Get(client, Shared().Url("AppInfo.html"), state));
  if (!document) {
    state.SkipWithError(document.error().c_str());
    return std::nullopt;
  }
  return std::move(document).value();
}

bool Verify(const VersionDocument& document, std::span<const std::uint8_t> archive, benchmark::State& state) {
  if (!document.seal) {
    state.SkipWithError("verify: ");
    return false;
  }
  if (const engine::Status verified = document.seal->Verify(archive, kVersion, Shared().publicKey()); !verified) {
    state.SkipWithError(("verify: " + verified.error()).c_str());
    return false;
  }
  return true;
}

// As the loader unpacks: atomic, flushed to disk, into the version's folder.
void Unpack(std::span<const std::uint8_t> archive, const fs::path& folder) {
  FileBaseUtils::UnGzipDirectoryFile(archive, folder.string());
}

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Shared().archiveBytes()));
}

void BM_Service_VersionDocument(benchmark::State& state) {
  engine::HttpClient client;
  for (auto _ : state) {
    if (!Document(client, state)) break;
  }
}
BENCHMARK(BM_Service_VersionDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Service_Download(benchmark::State& state) {
  engine::HttpClient client;
  for (auto _ : state) {
    if (Get(client, Shared().Url("ll.lib"), state).empty()) break;
  }
  SetBytes(state);
}
BENCHMARK(BM_Service_Download)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Verify(benchmark::State& state) {
  engine::HttpClient client;
  const auto document = Document(client, state);
  const auto archive = Get(client, Shared().Url("ll.lib"), state);
  if (!document || archive.empty()) return;
  for (auto _ : state) {
    if (!Verify(*document, archive, state)) break;
  }
  SetBytes(state);
}
BENCHMARK(BM_Verify)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Unpack(benchmark::State& state) {
  engine::HttpClient client;
  const auto archive = Get(client, Shared().Url("ll.lib"), state);
  if (archive.empty()) return;
  const fs::path folder = Shared().work() / "unpack/1.1";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(folder.parent_path());
    state.ResumeTiming();
    Unpack(archive, folder);
  }
  SetBytes(state);
}
BENCHMARK(BM_Unpack)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole road: document, archive, verify, unpack, then the three modules read for the loader.
void BM_Service_FirstGetToHandOver(benchmark::State& state) {
  const fs::path folder = Shared().work() / "handover/1.1";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(folder.parent_path());
    state.ResumeTiming();
    engine::HttpClient client;
    const auto document = Document(client, state);
    if (!document) break;
    const auto archive = Get(client, Shared().Url("ll.lib"), state);
    if (archive.empty() || !Verify(*document, archive, state)) break;
    Unpack(archive, folder);
    for (const char* name : {"Model", "Hotfix", "l"}) {
      benchmark::DoNotOptimize(FileBaseUtils::SyncReadStreamFile((folder / name).string()));
    }
  }
  SetBytes(state);
}
BENCHMARK(BM_Service_FirstGetToHandOver)->Unit(benchmark::kMillisecond)->UseRealTime();

// The command lines, process start included, as a user would run them.
std::string CurlCommand(const fs::path& out) {
  return "curl -s -f --noproxy '*' -o '" + out.string() + "' '" + Shared().Url("ll.lib") + "'";
}
std::string UnzipCommand(const fs::path& archive, const fs::path& folder) {
  return "unzip -o -q '" + archive.string() + "' -d '" + folder.string() + "'";
}

void BM_Curl_Download(benchmark::State& state) {
  const fs::path out = Shared().work() / "curl.lib";
  for (auto _ : state) {
    if (Run(CurlCommand(out)) != 0) {
      state.SkipWithError("curl failed (is it installed?)");
      break;
    }
  }
  SetBytes(state);
}
BENCHMARK(BM_Curl_Download)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Unzip_Unpack(benchmark::State& state) {
  const fs::path folder = Shared().work() / "unzip";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(folder);
    state.ResumeTiming();
    if (Run(UnzipCommand(Shared().archivePath(), folder)) != 0) {
      state.SkipWithError("unzip failed (is it installed?)");
      break;
    }
  }
  SetBytes(state);
}
BENCHMARK(BM_Unzip_Unpack)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlThenUnzip(benchmark::State& state) {
  const fs::path out = Shared().work() / "curl-unzip.lib";
  const fs::path folder = Shared().work() / "curl-unzip";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(folder);
    state.ResumeTiming();
    if (Run(CurlCommand(out) + " && " + UnzipCommand(out, folder)) != 0) {
      state.SkipWithError("curl or unzip failed");
      break;
    }
  }
  SetBytes(state);
}
BENCHMARK(BM_CurlThenUnzip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

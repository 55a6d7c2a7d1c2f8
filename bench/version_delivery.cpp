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

#include "bench/support/PublishedDelivery.h"
#include "core/files/FileBaseUtils.h"
#include "engine/net/HttpClient.h"
#include "startup/version/ArchiveSeal.h"
#include "startup/version/VersionCheckSettings.h"
#include "startup/version/VersionDocument.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kArchiveBytes = 20u << 20;
constexpr const char* kVersion = "1.1";

using bench_support::ReadText;

int Run(const std::string& command) { return std::system(command.c_str()); }

Key32 ParsedKey(const std::string& hex) {
  Key32 key{};
  if (!ParseKeyHex(hex, key)) throw std::runtime_error("no public key in the publisher's output");
  return key;
}

// The published tree and the running service, made once for the whole run, with the key the
// player checks the archive with.
struct Delivery {
  bench_support::PublishedDelivery published{"bench-delivery", kArchiveBytes, kVersion};
  const Key32 publicKey = ParsedKey(published.publicKeyHex());

  std::string Url(const char* file) const { return published.Url(file) + "?t=638712345678"; }
  const fs::path& work() const { return published.work(); }
  const fs::path& archivePath() const { return published.archivePath(); }
  std::size_t archiveBytes() const { return static_cast<std::size_t>(fs::file_size(archivePath())); }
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
  if (const engine::Status verified = document.seal->Verify(archive, kVersion, Shared().publicKey); !verified) {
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

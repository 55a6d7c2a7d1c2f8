// Download throughput of the frame-loop HTTP client from a loopback server, against the curl
// command line on the same file in the same run. Figures: bytes_per_second (MB/s as shown).
//   bench_net_download --benchmark_min_time=2
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"

namespace {

// A minimal keep-alive HTTP/1.1 server on 127.0.0.1 that answers every GET with one body.
class BodyServer {
 public:
  explicit BodyServer(std::size_t size) : body_(size) {
    for (std::size_t i = 0; i < size; ++i) body_[i] = static_cast<char>((i * 131) >> 7);
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    ::listen(listen_, 16);
    thread_ = std::thread([this] { Run(); });
  }
  ~BodyServer() {
    stopping_ = true;
    ::shutdown(listen_, SHUT_RDWR);
    ::close(listen_);
    thread_.join();
    for (auto& worker : workers_) worker.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ll.lib"; }
  std::size_t size() const { return body_.size(); }

 private:
  void Run() {
    while (!stopping_) {
      const int client = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) return;
      workers_.emplace_back([this, client] { Serve(client); });
    }
  }
  void Serve(int client) {
    std::string request;
    char buffer[4096];
    for (;;) {
      const auto end = request.find("\r\n\r\n");
      if (end == std::string::npos) {
        const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
        continue;
      }
      request.erase(0, end + 4);
      const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                               std::to_string(body_.size()) + "\r\n\r\n";
      if (!SendAll(client, head.data(), head.size()) || !SendAll(client, body_.data(), body_.size())) break;
    }
    ::close(client);
  }
  static bool SendAll(int socket, const char* data, std::size_t size) {
    while (size > 0) {
      const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
      if (sent <= 0) return false;
      data += sent;
      size -= static_cast<std::size_t>(sent);
    }
    return true;
  }

  std::vector<char> body_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  std::vector<std::thread> workers_;
};

constexpr std::size_t kBodyBytes = 64u << 20;

BodyServer& Server() {
  static BodyServer server(kBodyBytes);
  return server;
}

// As in the game: one Poll per frame, frames back to back (no frame pacing), so the figure is
// the client's own cost.
void BM_HttpClient_PollPerFrame(benchmark::State& state) {
  engine::HttpClient client;
  std::int64_t frames = 0;
  for (auto _ : state) {
    auto request = client.Get(Server().Url(), 30);
    while (!request->isDone()) {
      client.Poll();
      ++frames;
    }
    if (!request->succeeded() || request->downloadedBytes().size() != kBodyBytes) {
      state.SkipWithError(request->error().c_str());
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kBodyBytes));
  state.counters["polls_per_download"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
}
BENCHMARK(BM_HttpClient_PollPerFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 60 frames-per-second game: one Poll per 16.7 ms frame, so what one Poll moves bounds the rate.
void BM_HttpClient_At60Fps(benchmark::State& state) {
  engine::HttpClient client;
  for (auto _ : state) {
    auto request = client.Get(Server().Url(), 60);
    auto nextFrame = std::chrono::steady_clock::now();
    while (!request->isDone()) {
      client.Poll();
      nextFrame += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(nextFrame);
    }
    if (!request->succeeded()) {
      state.SkipWithError(request->error().c_str());
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kBodyBytes));
}
BENCHMARK(BM_HttpClient_At60Fps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The curl command line on the same file (process start included, as a user would see it).
void BM_CurlCommandLine(benchmark::State& state) {
  const std::string command = "curl -s -f -o /dev/null --noproxy '*' '" + Server().Url() + "'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("curl failed (is it installed?)");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kBodyBytes));
}
BENCHMARK(BM_CurlCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

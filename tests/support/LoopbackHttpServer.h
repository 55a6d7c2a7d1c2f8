#pragma once
// An HTTP server for tests: listens on 127.0.0.1 on a port the OS picks, runs on its own
// threads inside the test process, and stops in its destructor. Serves a map of paths to
// bodies, with faults injected per path.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace testsupport {

class LoopbackHttpServer {
 public:
  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" + path
  std::string Url(std::string_view path) const;

  // 200 with this body. Unknown paths get 404 "not found".
  void Serve(const std::string& path, std::string body, std::string contentType = "application/octet-stream");
  // The next requests get these statuses (in order, with a short body), then the real body.
  void FailFirst(const std::string& path, std::vector<int> statuses);
  // Waits this long before answering (ends early when the server stops).
  void Stall(const std::string& path, std::chrono::milliseconds delay);
  // Declares the full Content-Length, sends only `bytesSent` bytes of the body, then closes;
  // for the next `times` requests (every one by default).
  void Truncate(const std::string& path, std::size_t bytesSent, int times = -1);
  // Sends the whole body in `chunkBytes` pieces with `delay` before each.
  void Slow(const std::string& path, std::size_t chunkBytes, std::chrono::milliseconds delay);

  // Sends a body of no declared length that never ends (until the client goes away).
  void Endless(const std::string& path);
  // Sends the body chunked, without a declared length, in pieces of `chunkBytes`.
  void Unsized(const std::string& path, std::size_t chunkBytes);
  // Answers every request with the whole body (200), whatever range it asks for.
  void IgnoreRanges(const std::string& path);
  // Sends at most `bytesPerSecond` of the body each second (ranges are served).
  void Throttle(const std::string& path, std::size_t bytesPerSecond);

  // Requests received for the path (every attempt counts).
  int Hits(const std::string& path) const;
  // The request targets (path and query, as sent) received for the path, in order.
  std::vector<std::string> Targets(const std::string& path) const;
  // The Range headers of the requests for the path ("" for none), in order.
  std::vector<std::string> RangeHeaders(const std::string& path) const;
  // Responses whose body could not be sent in full because the client went away.
  int AbandonedResponses(const std::string& path) const;

 private:
  struct Route {
    std::string body;
    std::string contentType = "application/octet-stream";
    std::vector<int> failures;  // consumed front to back
    std::size_t failuresUsed = 0;
    std::chrono::milliseconds stall{0};
    std::optional<std::size_t> truncateAt;
    int truncateTimes = -1;  // -1: every request
    std::size_t slowChunk = 0;
    std::chrono::milliseconds slowDelay{0};
    bool endless = false;
    std::size_t unsizedChunk = 0;
    bool ignoreRanges = false;
    std::size_t bytesPerSecond = 0;
    int hits = 0;
    std::vector<std::string> targets;
    std::vector<std::string> rangeHeaders;
    int abandoned = 0;
  };
  Route& RouteFor(const std::string& path);  // call with mutex_ held
  // Sleeps up to `delay`; false when the server is stopping.
  bool Wait(std::chrono::milliseconds delay);
  void NoteAbandoned(const std::string& path);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::map<std::string, Route> routes_;
};

// A loopback port where nothing listens: connecting is refused. The port stays reserved
// (bound, never listening) for the object's lifetime so no other server can take it.
class RefusedPort {
 public:
  RefusedPort();
  ~RefusedPort();
  RefusedPort(const RefusedPort&) = delete;
  RefusedPort& operator=(const RefusedPort&) = delete;

  int port() const { return port_; }
  std::string Url(std::string_view path) const;

 private:
  int socket_ = -1;
  int port_ = 0;
};

}  // namespace testsupport

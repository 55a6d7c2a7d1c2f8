/*
 * Serves test bodies over loopback HTTP with faults set per path, and reserves a port that refuses
 * connections. One GET handler finds the route, records the request and copies the route under the
 * mutex, then answers from the copy, so a test can change a route while a response is under way.
 * Faults set together are tried in a fixed order: stall, failure status, truncation, endless body,
 * unsized body, throttle, slow chunks. Timed waits share a condition variable with the destructor,
 * which wakes them before it stops the server and joins its thread.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace testsupport {

LoopbackHttpServer::LoopbackHttpServer() : server_(std::make_unique<httplib::Server>()) {
  server_->set_keep_alive_timeout(1);
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    const std::string path = request.path;
    Route route;
    int status = 200;
    {
      std::lock_guard lock(mutex_);
      // A lookup with find adds no route, so an unknown path leaves no trace in the counts. A path
      // given only a stall counts as known and answers 200 with an empty body.
      auto found = routes_.find(path);
      if (found == routes_.end()) {
        response.status = 404;
        response.set_content("not found", "text/plain");
        return;
      }
      Route& stored = found->second;
      ++stored.hits;
      stored.targets.push_back(request.target);
      stored.rangeHeaders.push_back(request.get_header_value("Range"));
      // Each request takes one status: with 503 and 500 set, the third request is answered with
      // 200.
      if (stored.failuresUsed < stored.failures.size()) status = stored.failures[stored.failuresUsed++];
      // The copy comes before the countdown, so the last truncated request still sees its limit:
      // with a count of 1 this response is cut and the next is whole. A count of -1 is never
      // lowered.
      route = stored;
      if (stored.truncateAt && stored.truncateTimes > 0 && --stored.truncateTimes == 0) stored.truncateAt.reset();
    }
    if (route.ignoreRanges) {
      // The request object is the server's own, not const; clearing its parsed ranges makes
      // the answer the whole body, as a server without range support gives.
      const_cast<httplib::Request&>(request).ranges.clear();
    }
    // Wait locks the mutex itself, so it must run after the block above has released it.
    if (route.stall.count() > 0 && !Wait(route.stall)) return;
    if (status != 200) {
      response.status = status;
      response.set_content("injected failure " + std::to_string(status), "text/plain");
      return;
    }
    // The providers run after this handler has returned, so they share ownership of the body.
    auto body = std::make_shared<std::string>(std::move(route.body));
    if (route.truncateAt) {
      // With a body of 10 bytes and a limit of 4, the header declares 10 and the client gets 4.
      const std::size_t cut = std::min(*route.truncateAt, body->size());
      response.set_content_provider(body->size(), route.contentType,
                                    [body, cut](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset < cut) sink.write(body->data() + offset, cut - offset);
                                      return false;  // closes the connection short of the declared length
                                    });
      return;
    }
    if (route.endless) {
      response.set_chunked_content_provider(route.contentType, [this, path](std::size_t, httplib::DataSink& sink) {
        static const std::string block(64 * 1024, 'e');
        // The short wait is where an endless response notices that the server is stopping.
        if (!Wait(std::chrono::milliseconds(1))) return false;
        if (!sink.write(block.data(), block.size())) {
          NoteAbandoned(path);
          return false;
        }
        return true;
      });
      return;
    }
    if (route.unsizedChunk > 0) {
      response.set_chunked_content_provider(
          route.contentType, [body, chunk = route.unsizedChunk](std::size_t offset, httplib::DataSink& sink) {
            // A 10-byte body in chunks of 4 goes out as 4, 4 and 2; the next call finds the offset
            // at the end and finishes the chunked body.
            if (offset >= body->size()) {
              sink.done();
              return true;
            }
            return sink.write(body->data() + offset, std::min(chunk, body->size() - offset));
          });
      return;
    }
    if (route.bytesPerSecond > 0) {
      // Tenths of a second, each with a tenth of the rate; ranges are cut by the server around it.
      const std::size_t slice = std::max<std::size_t>(route.bytesPerSecond / 10, 1);
      response.set_content_provider(
          body->size(), route.contentType,
          [this, body, path, slice](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            if (!Wait(std::chrono::milliseconds(100))) return false;
            // The length is what remains of the requested range, so the last piece does not run
            // past it.
            const std::size_t count = std::min({slice, length, body->size() - offset});
            if (!sink.write(body->data() + offset, count)) {
              NoteAbandoned(path);
              return false;
            }
            return true;
          });
      return;
    }
    if (route.slowChunk > 0) {
      response.set_content_provider(body->size(), route.contentType,
                                    [this, body, path, chunk = route.slowChunk, delay = route.slowDelay](
                                        std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (!Wait(delay)) return false;
                                      const std::size_t count = std::min(chunk, body->size() - offset);
                                      if (!sink.write(body->data() + offset, count)) {
                                        NoteAbandoned(path);
                                        return false;
                                      }
                                      return true;
                                    });
      return;
    }
    response.set_content(*body, route.contentType.c_str());
  });
  // Binding before the thread starts makes the port known, so Url works as soon as the constructor
  // returns.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("test HTTP server: cannot bind to 127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only reaches a server that is already running: a test that ends at once would
  // otherwise leave the listening thread blocked in accept() and the destructor waiting on it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

LoopbackHttpServer::~LoopbackHttpServer() {
  {
    // The flag is set under the mutex so that a thread about to sleep in Wait cannot miss the
    // wake-up.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

// A missing route is created with defaults, so faults can be set before or after the body.
LoopbackHttpServer::Route& LoopbackHttpServer::RouteFor(const std::string& path) { return routes_[path]; }

void LoopbackHttpServer::Serve(const std::string& path, std::string body, std::string contentType) {
  std::lock_guard lock(mutex_);
  Route& route = RouteFor(path);
  route.body = std::move(body);
  route.contentType = std::move(contentType);
}

void LoopbackHttpServer::FailFirst(const std::string& path, std::vector<int> statuses) {
  std::lock_guard lock(mutex_);
  Route& route = RouteFor(path);
  route.failures = std::move(statuses);
  // A new list starts from its front; an old index would skip its first statuses.
  route.failuresUsed = 0;
}

void LoopbackHttpServer::Stall(const std::string& path, std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  RouteFor(path).stall = delay;
}

void LoopbackHttpServer::Truncate(const std::string& path, std::size_t bytesSent, int times) {
  std::lock_guard lock(mutex_);
  Route& route = RouteFor(path);
  route.truncateAt = bytesSent;
  route.truncateTimes = times;
}

void LoopbackHttpServer::Slow(const std::string& path, std::size_t chunkBytes, std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  Route& route = RouteFor(path);
  // A chunk of zero bytes would never move the offset on.
  route.slowChunk = std::max<std::size_t>(chunkBytes, 1);
  route.slowDelay = delay;
}

void LoopbackHttpServer::Endless(const std::string& path) {
  std::lock_guard lock(mutex_);
  RouteFor(path).endless = true;
}

void LoopbackHttpServer::Unsized(const std::string& path, std::size_t chunkBytes) {
  std::lock_guard lock(mutex_);
  RouteFor(path).unsizedChunk = std::max<std::size_t>(chunkBytes, 1);
}

void LoopbackHttpServer::IgnoreRanges(const std::string& path) {
  std::lock_guard lock(mutex_);
  RouteFor(path).ignoreRanges = true;
}

void LoopbackHttpServer::Throttle(const std::string& path, std::size_t bytesPerSecond) {
  std::lock_guard lock(mutex_);
  RouteFor(path).bytesPerSecond = bytesPerSecond;
}

// Returns a copy, since handler threads may append to the list once the lock is released.
std::vector<std::string> LoopbackHttpServer::RangeHeaders(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto found = routes_.find(path);
  return found == routes_.end() ? std::vector<std::string>{} : found->second.rangeHeaders;
}

int LoopbackHttpServer::Hits(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto found = routes_.find(path);
  return found == routes_.end() ? 0 : found->second.hits;
}

std::vector<std::string> LoopbackHttpServer::Targets(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto found = routes_.find(path);
  return found == routes_.end() ? std::vector<std::string>{} : found->second.targets;
}

int LoopbackHttpServer::AbandonedResponses(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto found = routes_.find(path);
  return found == routes_.end() ? 0 : found->second.abandoned;
}

bool LoopbackHttpServer::Wait(std::chrono::milliseconds delay) {
  std::unique_lock lock(mutex_);
  // The wait gives up the mutex while it sleeps, so other requests go on. It yields the
  // predicate's value, where true means stopping, hence the negation.
  return !wake_.wait_for(lock, delay, [this] { return stopping_; });
}

void LoopbackHttpServer::NoteAbandoned(const std::string& path) {
  std::lock_guard lock(mutex_);
  ++routes_[path].abandoned;
}

RefusedPort::RefusedPort() {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose; getsockname then tells which one it took.
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // The destructor does not run when a constructor throws, so the socket is closed here.
    if (socket_ >= 0) ::close(socket_);
    throw std::runtime_error("refused port: cannot reserve a loopback port");
  }
  port_ = ntohs(address.sin_port);
}

RefusedPort::~RefusedPort() {
  if (socket_ >= 0) ::close(socket_);
}

std::string RefusedPort::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

}  // namespace testsupport

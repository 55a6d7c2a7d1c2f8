/*
 * Replaces the library's per-connection loop with one that puts time limits on reading, writing
 * and idling. Each worker wraps its socket in a Connection on its own stack and lists it in a map
 * while it serves requests. Shutdown uses that map, under the shared mutex, to wake workers
 * blocked on their sockets, then waits for the map to empty. Only the worker closes its socket;
 * other threads merely shut it down.
 */
#include "GuardedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace version_service {
namespace {

using Clock = std::chrono::steady_clock;

// Waits for `events` on `fd` until `deadline`; false on time-out, error or hang-up only.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    // Worked out afresh on every pass, so a signal or the 60-second cap on one poll does not
    // extend the deadline.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd entry{fd, events, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(std::min<long long>(left, 1000 * 60)));
    // An error or hang-up counts as ready too: the recv or send that follows then reports it.
    if (ready > 0) return (entry.revents & (events | POLLHUP | POLLERR)) != 0;
    if (ready < 0 && errno != EINTR) return false;
  }
}

// When the socket call fails, `ip` and `port` keep the values the caller gave them.
void Address(int fd, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof(address);
  const int got = peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
                       : ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  if (got != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof(text));
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof(text));
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

}  // namespace

// One accepted connection as the library reads and writes it, under the limits.
class GuardedServer::Connection final : public httplib::Stream {
 public:
  Connection(int fd, const ConnectionLimits& limits) : fd_(fd), limits_(limits) {}

  // A new request is due: it must arrive whole within the request deadline.
  void StartRequest() {
    // Set once per request and not moved by incoming bytes: with 5 seconds allowed, a byte
    // arriving after 4 leaves 1 second for the rest.
    readDeadline_ = Clock::now() + limits_.request;
    responding_ = false;
  }
  bool WaitForNextRequest() const { return WaitFor(fd_, POLLIN, Clock::now() + limits_.idle); }
  bool responding() const { return responding_; }

  bool is_readable() const override { return WaitFor(fd_, POLLIN, readDeadline_); }
  bool is_writable() const override { return WaitFor(fd_, POLLOUT, Clock::now() + limits_.write); }

  ssize_t read(char* ptr, size_t size) override {
    if (!is_readable()) return -1;
    for (;;) {
      const ssize_t got = ::recv(fd_, ptr, size, 0);
      if (got >= 0 || errno != EINTR) return got;
    }
  }

  // Unlike reads, every write gets a fresh time-out, so a long response may go on as long as the
  // client keeps taking data. The count sent can be less than `size`.
  ssize_t write(const char* ptr, size_t size) override {
    responding_ = true;
    if (!is_writable()) return -1;
    for (;;) {
      // MSG_NOSIGNAL turns a vanished client into an error return instead of a SIGPIPE.
      const ssize_t sent = ::send(fd_, ptr, size, MSG_NOSIGNAL);
      if (sent >= 0 || errno != EINTR) return sent;
    }
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(fd_, true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Address(fd_, false, ip, port); }
  socket_t socket() const override { return fd_; }

 private:
  int fd_;
  const ConnectionLimits& limits_;
  Clock::time_point readDeadline_ = Clock::now();
  // Atomic because DropConnections reads it from another thread while the worker sets it.
  std::atomic<bool> responding_{false};
};

GuardedServer::GuardedServer(ConnectionLimits limits) : limits_(limits) {
  new_task_queue = [workers = limits_.workers] { return new httplib::ThreadPool(workers); };
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
  int yes = 1;
  ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
  Connection connection(sock, limits_);
  {
    std::lock_guard lock(mutex_);
    // Listed before the loop first reads stopping_: a concurrent Shutdown either finds this
    // connection in the map or has already set the flag.
    connections_[sock] = &connection;
  }
  for (std::size_t served = 0; served < limits_.requestsPerConnection && !stopping_; ++served) {
    if (served > 0 && !connection.WaitForNextRequest()) break;
    connection.StartRequest();
    bool closed = false;
    // Tells the library that the connection closes after this response; with a limit of 100 that
    // is when served is 99.
    const bool last = served + 1 == limits_.requestsPerConnection || stopping_;
    if (!process_request(connection, last, closed, nullptr) || closed) break;
  }
  {
    // Erasing and closing share one lock with DropConnections, which therefore cannot shut down a
    // descriptor number the system has already given to a new connection. Erasing comes first so
    // that a new entry under the same number is not lost.
    std::lock_guard lock(mutex_);
    connections_.erase(sock);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
  }
  allClosed_.notify_all();
  return true;
}

void GuardedServer::DropConnections(bool evenResponding) {
  std::lock_guard lock(mutex_);
  // Shutting a socket down wakes its worker's wait; the worker then closes it.
  for (const auto& [fd, connection] : connections_) {
    if (evenResponding || !connection->responding()) ::shutdown(fd, SHUT_RDWR);
  }
}

void GuardedServer::Shutdown() {
  // Set before the connections are dropped, so that woken workers leave their loop rather than
  // wait for another request.
  stopping_ = true;
  stop();
  DropConnections(false);
  std::unique_lock lock(mutex_);
  // The wait releases the mutex, which the workers need to take themselves off the map.
  const bool drained = allClosed_.wait_for(lock, limits_.stopGrace, [this] { return connections_.empty(); });
  // DropConnections locks the same non-recursive mutex, so holding it here would deadlock.
  lock.unlock();
  if (!drained) DropConnections(true);
}

}  // namespace version_service

#pragma once
// An HTTP server whose connections cannot hold a worker for long: a request must arrive whole
// within a deadline, each write must make progress within a time-out, an idle kept-alive
// connection is closed after a while, and stopping drops idle and slow connections at once
// (responses under way get a short grace). The library's own connection loop has none of this:
// its time-outs restart with every byte, so a client trickling a byte now and then keeps a
// worker for ever.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

namespace version_service {

struct ConnectionLimits {
  std::chrono::milliseconds request{5000};   // request line and headers, whole
  std::chrono::milliseconds write{10000};    // progress of each write of a response
  std::chrono::milliseconds idle{5000};      // between requests on a kept-alive connection
  std::chrono::milliseconds stopGrace{800};  // for responses under way when stopping
  std::size_t workers = 64;
  std::size_t requestsPerConnection = 100;
};

class GuardedServer : public httplib::Server {
 public:
  explicit GuardedServer(ConnectionLimits limits = {});

  // Stops listening, drops idle and slow connections at once and the rest after the grace.
  // Safe from any thread.
  void Shutdown();

 private:
  class Connection;
  bool process_and_close_socket(socket_t sock) override;
  void DropConnections(bool evenResponding);

  ConnectionLimits limits_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::condition_variable allClosed_;
  std::map<int, Connection*> connections_;
};

}  // namespace version_service

#pragma once
// The embedded version service: serves a StaticTree over HTTP GET (and HEAD), ignoring every
// query parameter (the client's "t" cache buster among them), and logs one line per request
// ("2026-01-02 03:04:05.678 GET /path 200", UTC, when the response was sent) on stderr.
#include <memory>
#include <string>

#include "ServiceOptions.h"
#include "StaticTree.h"

namespace version_service {

class GuardedServer;

class VersionService {
 public:
  explicit VersionService(StaticTree tree);
  ~VersionService();
  VersionService(const VersionService&) = delete;
  VersionService& operator=(const VersionService&) = delete;

  // Binds `host`:`port` (0: a free port). The bound port, or -1 when binding failed.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); false when the server could not run.
  bool Run();
  // Safe from any thread; Run() returns once the connections are closed: idle and slow ones at
  // once, responses under way after a short grace.
  void Stop();

 private:
  StaticTree tree_;
  std::unique_ptr<GuardedServer> server_;
};

}  // namespace version_service

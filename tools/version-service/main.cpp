// version-service --root DIR --port N [--host 127.0.0.1]: the embedded default version service.
// Serves a published tree read-only on a loopback address, prints "listening on http://HOST:PORT"
// on stdout once it accepts connections, and stops cleanly on SIGTERM or SIGINT.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <span>
#include <string>
#include <thread>

#include "ServiceOptions.h"
#include "StaticTree.h"
#include "VersionService.h"

using namespace version_service;

int main(int argc, char** argv) {
  const auto options = ServiceOptions::Parse(std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
  if (!options) {
    std::fprintf(stderr, "version-service: %s\n%s", options.error().c_str(), kUsage);
    return 2;
  }
  auto tree = StaticTree::Open(options->root);
  if (!tree) {
    std::fprintf(stderr, "version-service: %s\n", tree.error().c_str());
    return 1;
  }

  // The stop signals are taken by sigwait on this thread only; the server's threads, which
  // inherit this mask, never see them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);  // a client that goes away must not end the service

  VersionService service(std::move(*tree));
  const int port = service.Bind(options->host, options->port);
  if (port <= 0) {
    std::fprintf(stderr, "version-service: cannot listen on %s port %d\n", options->host.c_str(), options->port);
    return 1;
  }
  bool served = true;
  std::thread serving([&] {
    served = service.Run();
    kill(getpid(), SIGTERM);  // wakes the sigwait below when serving ends on its own
  });
  const bool v6 = options->host.find(':') != std::string::npos;
  std::printf("listening on http://%s%s%s:%d\n", v6 ? "[" : "", options->host.c_str(), v6 ? "]" : "", port);
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  std::fprintf(stderr, "version-service: stopping on signal %d\n", received);
  service.Stop();
  serving.join();
  return served ? 0 : 1;
}

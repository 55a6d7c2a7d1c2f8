#pragma once
// Command line of the version service: --root DIR --port N [--host ADDRESS].
#include <filesystem>
#include <span>
#include <string>

#include "engine/base/Result.h"

namespace version_service {

struct ServiceOptions {
  std::filesystem::path root;
  int port = -1;  // 0 lets the system pick a free one
  std::string host = "127.0.0.1";

  // An error for a malformed command line. The host must be a loopback address: the service
  // has no access control, so it never faces a network.
  static engine::Result<ServiceOptions> Parse(std::span<char* const> args);
};

inline constexpr const char* kUsage =
    "usage: version-service --root DIR --port N [--host 127.0.0.1]\n"
    "  Serves the published tree under DIR over HTTP on a loopback address; port 0 picks a free one.\n";

}  // namespace version_service

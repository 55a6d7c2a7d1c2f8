#pragma once
// The built version service, started on a free loopback port over a published tree and
// stopped with its owner.
#include <filesystem>
#include <memory>
#include <string>

#include "support/ChildProcess.h"

namespace testing_support {

class VersionServiceProcess {
 public:
  // Throws std::runtime_error when the service does not come up within 10 s.
  VersionServiceProcess(const std::filesystem::path& root, const std::filesystem::path& logDir);

  static std::filesystem::path Binary();
  int port() const { return port_; }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string RequestLog() const { return ReadFileText(stderrPath_); }
  ChildProcess& process() { return *process_; }

 private:
  std::filesystem::path stdoutPath_;
  std::filesystem::path stderrPath_;
  std::unique_ptr<ChildProcess> process_;
  int port_ = 0;
};

}  // namespace testing_support

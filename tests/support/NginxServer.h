#pragma once
// A real nginx serving a published tree for end-to-end tests: a generated nginx.conf (loopback
// only, a free port, every pid, log and temporary path inside `workDir`, in the foreground, no
// worker processes and so no user switch), nginx started as a child, ready once it answers,
// stopped in the destructor.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "support/ChildProcess.h"

namespace testing_support {

class NginxServer {
 public:
  // The nginx program from PATH or the usual system folders; nothing when it is not installed.
  static std::optional<std::filesystem::path> FindBinary();

  // Throws std::runtime_error, with nginx's error log, when it does not come up.
  NginxServer(const std::filesystem::path& binary, const std::filesystem::path& root,
              const std::filesystem::path& workDir);
  ~NginxServer();
  NginxServer(const NginxServer&) = delete;
  NginxServer& operator=(const NginxServer&) = delete;

  int port() const { return port_; }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string AccessLog() const { return ReadFileText(workDir_ / "access.log"); }
  std::string ErrorLog() const { return ReadFileText(workDir_ / "error.log"); }

  // The configuration for this root, port and work folder.
  static std::string Config(const std::filesystem::path& root, int port, const std::filesystem::path& workDir,
                            const std::string& versionText);

 private:
  std::filesystem::path workDir_;
  std::unique_ptr<ChildProcess> process_;
  int port_ = 0;
};

}  // namespace testing_support

#pragma once
// A program started by a test: stdout and stderr go to files, the child dies with the test
// process, and the destructor stops it (SIGTERM, then SIGKILL after a grace period).
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class ChildProcess {
 public:
  // Starts `program` with `args`; throws std::runtime_error when it cannot be started.
  ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::filesystem::path& stdoutPath, const std::filesystem::path& stderrPath);
  // Runs `body` in a forked copy of this process, whose result is the exit code. Only for a
  // test process that runs no threads of its own: the copy has just the forking thread.
  ChildProcess(const std::function<int()>& body, const std::filesystem::path& stdoutPath,
               const std::filesystem::path& stderrPath);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  int pid() const { return pid_; }
  bool running();
  void Signal(int signal);
  // The exit code (128 + signal for a child ended by a signal), or nothing when it is still
  // running after `timeout`.
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  // SIGTERM, up to `grace` for it to end, then SIGKILL. The exit code.
  int Stop(std::chrono::milliseconds grace = std::chrono::seconds(5));

 private:
  // Forks with stdout and stderr on the files; in the child, runs `inChild` and never returns.
  void Fork(const std::function<void()>& inChild, const std::filesystem::path& stdoutPath,
            const std::filesystem::path& stderrPath);

  int pid_ = -1;
  std::optional<int> exitCode_;
};

std::string ReadFileText(const std::filesystem::path& path);
// Polls `path` until it holds `text`; the file's text then, or nothing after `timeout`.
std::optional<std::string> WaitForText(const std::filesystem::path& path, const std::string& text,
                                       std::chrono::milliseconds timeout);

}  // namespace testing_support

/*
 * Runs a program or a function in a forked child and reports how it ended. Both constructors pass
 * a callable to one fork routine, which redirects the output to files and runs the callable in the
 * child. The parent then polls with waitpid and stores the exit code once the child is reaped;
 * from then on no signal or wait uses the pid, which the system may have given to another process.
 * The free functions read the output files, at once or until a text appears.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testing_support {

void ChildProcess::Fork(const std::function<void()>& inChild, const std::filesystem::path& stdoutPath,
                        const std::filesystem::path& stderrPath) {
  // The output files are fresh before the child runs, so nobody reads an earlier run's text.
  const int out = ::open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // Close-on-exec applies to these descriptors, not to their dup2 copies on 1 and 2, which the new
  // program keeps.
  const int err = ::open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0 || err < 0) {
    if (out >= 0) ::close(out);
    if (err >= 0) ::close(err);
    throw std::runtime_error("cannot create the output files " + stdoutPath.string());
  }
  const pid_t parent = ::getpid();
  std::fflush(nullptr);  // buffered output must not be written twice
  pid_ = ::fork();
  if (pid_ < 0) {
    ::close(out);
    ::close(err);
    throw std::runtime_error("fork failed");
  }
  if (pid_ == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test that dies takes its children along
    // If the parent died before prctl took effect, no death signal would come; a changed parent
    // pid reveals it.
    if (::getppid() != parent) ::_exit(127);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // Exec keeps the signal mask, so a blocked SIGTERM would otherwise outlast it and Stop would
    // have to wait out its grace period.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    inChild();
    ::_exit(127);
  }
  ::close(out);
  ::close(err);
}

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                           const std::filesystem::path& stdoutPath, const std::filesystem::path& stderrPath) {
  // Everything the child needs is prepared before fork: after it only async-signal-safe calls.
  std::vector<std::string> argvText;
  argvText.push_back(program.string());
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers refer into argvText, so it must not change after this loop.
  for (std::string& arg : argvText) argv.push_back(arg.data());
  argv.push_back(nullptr);
  Fork([&argv] { ::execv(argv[0], argv.data()); }, stdoutPath, stderrPath);
}

ChildProcess::ChildProcess(const std::function<int()>& body, const std::filesystem::path& stdoutPath,
                           const std::filesystem::path& stderrPath) {
  Fork(
      [&body] {
        int code = 127;
        try {
          code = body();
        } catch (const std::exception& e) {
          std::fprintf(stderr, "child failed: %s\n", e.what());
        }
        // _exit does not flush stdio, so text still buffered would be lost.
        std::fflush(nullptr);
        ::_exit(code);
      },
      stdoutPath, stderrPath);
}

ChildProcess::~ChildProcess() { Stop(); }

bool ChildProcess::running() { return !Wait(std::chrono::milliseconds(0)).has_value(); }

void ChildProcess::Signal(int signal) {
  if (!exitCode_) ::kill(pid_, signal);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
  if (exitCode_) return exitCode_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // A child ended by SIGKILL, signal 9, gives 137.
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return exitCode_;
    }
    // The deadline is tested after a poll, so a zero timeout still looks once.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

int ChildProcess::Stop(std::chrono::milliseconds grace) {
  if (exitCode_) return *exitCode_;
  Signal(SIGTERM);
  if (auto code = Wait(grace)) return *code;
  Signal(SIGKILL);
  return Wait(std::chrono::seconds(10)).value_or(-1);
}

// A file that cannot be opened reads as empty text, so WaitForText may start before it exists.
std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<std::string> WaitForText(const std::filesystem::path& path, const std::string& text,
                                       std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::string content = ReadFileText(path);
    if (content.find(text) != std::string::npos) return content;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace testing_support

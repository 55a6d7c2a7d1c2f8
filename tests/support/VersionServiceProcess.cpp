/*
 * Starts the version service as a child with port 0 and learns the real port from its first line
 * of output.
 */
#include "support/VersionServiceProcess.h"

#include <stdexcept>

#include "support/SamplePackage.h"

namespace testing_support {

std::filesystem::path VersionServiceProcess::Binary() { return BuildDir() / "version-service"; }

VersionServiceProcess::VersionServiceProcess(const std::filesystem::path& root, const std::filesystem::path& logDir)
    : stdoutPath_(logDir / "version-service.out"), stderrPath_(logDir / "version-service.log") {
  process_ = std::make_unique<ChildProcess>(Binary(), std::vector<std::string>{"--root", root.string(), "--port", "0"},
                                            stdoutPath_, stderrPath_);
  const std::string prefix = "listening on http://127.0.0.1:";
  // Waiting for the newline keeps a half-written port number from being read.
  const auto text = WaitForText(stdoutPath_, "\n", std::chrono::seconds(10));
  if (!text || text->rfind(prefix, 0) != 0) {
    throw std::runtime_error("version service did not start: " + ReadFileText(stderrPath_));
  }
  // From "8123\n" stoi takes 8123 and stops at the newline.
  port_ = std::stoi(text->substr(prefix.size()));
}

}  // namespace testing_support

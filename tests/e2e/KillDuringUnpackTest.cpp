// A start that is killed while it unpacks a large archive leaves nothing that passes for a
// complete version: the next start downloads again and loads the whole version.
#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "SampleFlow.h"
#include "support/TempDir.h"
#include "support/VersionServiceProcess.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// A staging folder of `version` beside its target that already holds a file: unpacking is
// under way.
bool UnpackingUnderWay(const fs::path& modulesRoot, const std::string& version) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(modulesRoot, ec)) {
    if (entry.path().filename().string().rfind("." + version + ".extract-", 0) != 0) continue;
    for (const auto& file : fs::directory_iterator(entry.path(), ec)) {
      if (file.is_regular_file(ec)) return true;
    }
  }
  return false;
}

int CountRequests(const std::string& log, const std::string& line) {
  int count = 0;
  for (auto at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
  return count;
}

TEST(KillDuringUnpack, NextStartDownloadsAgainAndLoadsACompleteVersion) {
  TempDir temp;
  const fs::path modules = e2e::PaddedModules(temp.path() / "modules", 64u * 1024 * 1024);
  const std::string key = e2e::PublishSample(modules, temp.path() / "tree", temp.path() / "keys", "1.2");
  VersionServiceProcess service(temp.path() / "tree", temp.path());
  const fs::path package = e2e::PrepareSamplePackage(temp.path() / "package", service.host());
  const fs::path data = temp.path() / "data";
  const fs::path modulesRoot = e2e::ModuleFolder(data, "1.2").parent_path();

  {
    auto first = e2e::StartSample(package, data, key, temp.path() / "first.log");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool caught = false;
    while (!caught && first->running() && std::chrono::steady_clock::now() < deadline) {
      caught = UnpackingUnderWay(modulesRoot, "1.2");
      if (!caught) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(caught) << "the first start never was seen unpacking\n" << ReadFileText(temp.path() / "first.log");
    first->Signal(SIGKILL);
    EXPECT_EQ(first->Wait(std::chrono::seconds(10)), 128 + SIGKILL);
  }
  EXPECT_FALSE(fs::exists(e2e::ModuleFolder(data, "1.2")));
  EXPECT_EQ(CountRequests(service.RequestLog(), "GET /Android/1.0.0/official/ll.lib 200"), 1);

  const e2e::RunResult second = e2e::RunSample(package, data, key);
  EXPECT_TRUE(second.reachedFirstScreen) << second.log;
  EXPECT_NE(second.log.find("local:1|newest:1.2|isExsit:False"), std::string::npos) << second.log;
  // The next start asks for the archive again: whole, or the rest after what the first left staged.
  EXPECT_EQ(CountRequests(service.RequestLog(), "GET /Android/1.0.0/official/ll.lib 200") +
                CountRequests(service.RequestLog(), "GET /Android/1.0.0/official/ll.lib 206"),
            2)
      << service.RequestLog();
  std::error_code ec;
  EXPECT_GT(fs::file_size(e2e::ModuleFolder(data, "1.2") / "Hotfix", ec), 64u * 1024 * 1024);
  for (const auto& entry : fs::directory_iterator(modulesRoot)) {
    EXPECT_EQ(entry.path().filename().string().find(".extract-"), std::string::npos) << entry.path();
  }
}

}  // namespace

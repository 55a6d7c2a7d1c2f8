// The flow that scripts/demo runs after building, as a user starts it: scripts/run-sample on
// this build, headless, in a folder of its own.
#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/RawHttp.h"
#include "support/SamplePackage.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

TEST(RunSampleScript, DeliversTheSampleAndReportsTheRun) {
  TempDir temp;
  ChildProcess help(BuildDir() / "player", {"--help"}, temp.path() / "help.out", temp.path() / "help.err");
  help.Wait(std::chrono::seconds(10));
  if (ReadFileText(temp.path() / "help.out").find("--archive-public-key") == std::string::npos) {
    GTEST_SKIP() << "the player does not take --archive-public-key yet, so it cannot verify the build-local key";
  }
  ChildProcess script("/bin/bash",
                      {(fs::path(GAMECORE_SOURCE_DIR) / "scripts/run-sample").string(), "--build", BuildDir().string(),
                       "--work", (temp.path() / "work").string()},
                      temp.path() / "out", temp.path() / "err");
  const auto code = script.Wait(std::chrono::seconds(120));
  const std::string out = ReadFileText(temp.path() / "out");
  ASSERT_EQ(code, 0) << out << ReadFileText(temp.path() / "err");
  EXPECT_NE(out.find("versions:              local:1|newest:1.1|isExsit:False"), std::string::npos) << out;
  EXPECT_NE(out.find(" GET /Android/1.0.0/official/ll.lib 200"), std::string::npos) << out;
  EXPECT_NE(out.find("screenshot: "), std::string::npos) << out;
  EXPECT_TRUE(fs::is_regular_file(temp.path() / "work/first-screen.png"));
  if (fs::exists(BuildDir() / "wmark")) {
    EXPECT_NE(out.find("watermark: {\"Image\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"Status\":\"Confirmed\""), std::string::npos) << out;
  }
  // The service is gone once the script ends.
  const std::string address = ReadFileText(temp.path() / "work/service.out");
  const std::string prefix = "listening on http://127.0.0.1:";
  ASSERT_EQ(address.rfind(prefix, 0), 0u) << address;
  EXPECT_FALSE(RawGet(std::stoi(address.substr(prefix.size())), "/"));
}

}  // namespace

// The player executable as the main job and the end-to-end tests use it: exit codes, stop on a
// log line, and the screenshot.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The exit code stays -1 unless the command ended normally, so it cannot be mistaken for one of
// the player's codes.
struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Makes one shell word of any text. Inside single quotes the shell takes everything literally
// except the quote itself, which is written by closing, adding an escaped quote and reopening:
// it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// GoogleTest builds a new fixture for each test, so each gets its own folder for output, data and
// packages.
class PlayerTool : public ::testing::Test {
 protected:
  // The arguments reach the shell as written, so callers must quote paths and texts themselves.
  // Each run overwrites the two output files of the one before, which is why their contents are
  // copied into the result.
  RunResult Run(const std::string& args) {
    const fs::path out = dir_.path() / "out.txt", err = dir_.path() / "err.txt";
    const std::string command = Quote(std::string(GAMECORE_BINARY_DIR) + "/player") + " " + args + " >" +
                                Quote(out.string()) + " 2>" + Quote(err.string());
    const int status = std::system(command.c_str());
    RunResult result;
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512
    // and has to be unpacked.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = testing_support::ReadFileText(out);
    result.err = testing_support::ReadFileText(err);
    return result;
  }
  // Already quoted for the shell, like Data(), so both can be joined straight into an argument
  // string.
  std::string Package() const { return Quote(std::string(GAMECORE_SOURCE_DIR) + "/samples/package"); }
  std::string Data() const { return Quote((dir_.path() / "data").string()); }

  testing_support::TempDir dir_;
};

// The command lines fail through missing, out-of-range, conflicting or unknown options, and each
// must print the usage text as well as exit with 2.
TEST_F(PlayerTool, UsageErrorsExitWithTwo) {
  for (const char* args : {"", "--package x", "--package x --data y", "--package x --data y --frames -1",
                           "--package x --data y --frames 1 --seconds 1", "--package x --data y --size 10",
                           "--package x --data y --frames 1 --at-frame 0", "--bogus 1"}) {
    SCOPED_TRACE(args);
    RunResult run = Run(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("usage: player"), std::string::npos);
  }
}

// The screenshot path must be a regular file or absent, key files regular files, and an option
// written with its value attached is named without the value.
TEST_F(PlayerTool, ScreenshotPathKeyFilesAndOptionValuesAreCheckedBeforeUse) {
  // Opening a FIFO normally blocks until the other end is opened, so a player that opened the path
  // before checking its type would hang here.
  const fs::path fifo = dir_.path() / "fifo", folder = dir_.path() / "folder";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(folder);
  const std::string common = "--package " + Package() + " --data " + Data() + " --manual-clock --frames 1 ";
  struct Case {
    std::string args;
    const char* message;
  };
  // /dev/zero stands for a file that never ends when read. The two cases with an attached value
  // expect the message to stop at the equals sign.
  const Case cases[] = {
      {common + "--screenshot " + Quote(fifo.string()), "is a FIFO"},
      {common + "--screenshot " + Quote(folder.string()), "is a folder"},
      {common + "--version-document-key-file " + Quote(fifo.string()), "not a regular file"},
      {common + "--archive-public-key-file " + Quote(fifo.string()), "not a regular file"},
      {common + "--version-document-key-file /dev/zero", "not a regular file"},
      {common + "--version-document-key=hunter2", "unknown option --version-document-key="},
      {"--package=hunter2 --data " + Data() + " --frames 1", "unknown option --package="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const RunResult run = Run(c.args);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // The attached value could be a key, so it must appear in neither output stream.
    EXPECT_EQ((run.err + run.out).find("hunter2"), std::string::npos) << run.err;
  }
  // Refusing the path must also leave it in place, neither deleted nor replaced by a picture.
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_directory(folder));
}

// One package folder is completed step by step, so the order of the runs matters: first no
// app.json, then one naming an absent scene, then that scene with broken JSON. Each run gets past
// the previous error and must stop at the next, with the same exit code.
TEST_F(PlayerTool, PackageWithoutPlayableFirstSceneExitsWithThree) {
  const fs::path package = dir_.path() / "package";
  fs::create_directories(package / "Scenes");
  RunResult missing = Run("--package " + Quote(package.string()) + " --data " + Data() + " --frames 1");
  EXPECT_EQ(missing.exitCode, 3);
  EXPECT_NE(missing.err.find("no app.json"), std::string::npos);

  // The temporary stream closes at the end of the statement, so the file is complete before the
  // player starts.
  std::ofstream(package / "app.json") << R"({"firstScene": "Nowhere"})";
  RunResult noScene = Run("--package " + Quote(package.string()) + " --data " + Data() + " --frames 1");
  EXPECT_EQ(noScene.exitCode, 3);
  EXPECT_NE(noScene.err.find("Scenes/Nowhere.scene.json"), std::string::npos);

  std::ofstream(package / "Scenes" / "Nowhere.scene.json") << "{ not json";
  RunResult malformed = Run("--package " + Quote(package.string()) + " --data " + Data() + " --frames 1");
  EXPECT_EQ(malformed.exitCode, 3);
  EXPECT_NE(malformed.err.find("did not load"), std::string::npos);
}

TEST_F(PlayerTool, SamplePackageRunsToTheLoadModeSwitchAndSavesTheFrame) {
  const fs::path shot = dir_.path() / "frame.png";
  RunResult run =
      Run("--package " + Package() + " --data " + Data() + " --manual-clock --size 108x240" + " --until-log " +
          Quote("开始进入ILRbridge初始") + " --timeout 5 --screenshot " + Quote(shot.string()));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("saw \"开始进入ILRbridge初始\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("player: screenshot "), std::string::npos);
  const std::string png = testing_support::ReadFileText(shot);
  // The checks below read up to byte 23, so a shorter file has to end the test here.
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Width and height of the IHDR chunk, big-endian.
  auto word = [&](std::size_t at) {
    // The casts stop sign extension: 240 is the byte F0, which a signed char would turn into a
    // negative number.
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  // After the 8-byte signature and the chunk's length and type, 4 bytes each, the width starts at
  // 16 and the height at 20. The two sizes differ, so swapped dimensions would fail.
  EXPECT_EQ(word(16), 108);
  EXPECT_EQ(word(20), 240);
}

// The awaited text is one the player does not log, and the short timeout keeps the test quick.
TEST_F(PlayerTool, LogTextNeverSeenTimesOutWithFour) {
  RunResult run = Run("--package " + Package() + " --data " + Data() +
                      " --manual-clock --size 64x64 --until-log 'no such line' --timeout 0.5");
  EXPECT_EQ(run.exitCode, 4);
  EXPECT_NE(run.err.find("not seen within"), std::string::npos);
}

}  // namespace

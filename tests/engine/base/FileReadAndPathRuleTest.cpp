// The shared whole-file reader and the package-relative path rule.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/base/FileRead.h"
#include "engine/base/OutputPath.h"
#include "engine/base/RelativePath.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using engine::FileReadStatus;

TEST(FileRead, ReadsRegularFilesOnlyWithinTheBoundAndNeverBlocks) {
  testing_support::TempDir dir;
  // The explicit length keeps the zero byte; built from the bare literal, the string would end
  // after "a".
  std::ofstream(dir.path() / "data.bin", std::ios::binary) << std::string("a\0b", 3);
  std::ofstream(dir.path() / "empty.bin", std::ios::binary);
  std::ofstream(dir.path() / "big.bin", std::ios::binary) << std::string(100, 'x');
  fs::create_directory(dir.path() / "folder");
  // Fatal, because without the FIFO its case below would report Missing instead of NotRegular.
  ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);

  const engine::FileRead data = engine::ReadWholeFile(dir.path() / "data.bin");
  ASSERT_TRUE(data);
  EXPECT_EQ(data.bytes, std::string("a\0b", 3));
  EXPECT_TRUE(engine::ReadWholeFile(dir.path() / "empty.bin").ok());
  // The same 100-byte file passes with a bound of 100 here and is TooLarge with 99 below, which
  // pins the limit as inclusive.
  EXPECT_TRUE(engine::ReadWholeFile(dir.path() / "big.bin", 100).ok());  // the bound itself is allowed

  struct Case {
    fs::path path;
    std::uint64_t bound;
    FileReadStatus status;
  };
  const Case cases[] = {
      {dir.path() / "missing", 1024, FileReadStatus::Missing},
      {dir.path() / "missing" / "below", 1024, FileReadStatus::Missing},
      {dir.path() / "folder", 1024, FileReadStatus::NotRegular},
      {dir.path() / "fifo", 1024, FileReadStatus::NotRegular},  // opened without a writer, never waited on
      {"/dev/zero", 1024, FileReadStatus::NotRegular},
      {dir.path() / "big.bin", 99, FileReadStatus::TooLarge},
  };
  for (const Case& c : cases) {
    const engine::FileRead read = engine::ReadWholeFile(c.path, c.bound);
    EXPECT_EQ(read.status, c.status) << c.path;
    // A refused read always gives a reason and hands out no bytes, so a caller cannot mistake part
    // of a file for its content.
    EXPECT_FALSE(read.reason.empty()) << c.path;
    EXPECT_TRUE(read.bytes.empty()) << c.path;
  }

  // An empty text means the path can be written, whether the file exists already or not; otherwise
  // the text names what is in the way.
  EXPECT_EQ(engine::OutputPathProblem(dir.path() / "data.bin"), "");
  EXPECT_EQ(engine::OutputPathProblem(dir.path() / "new.png"), "");
  EXPECT_EQ(engine::OutputPathProblem(dir.path() / "folder"), "a folder");
  EXPECT_EQ(engine::OutputPathProblem(dir.path() / "fifo"), "a FIFO");
  EXPECT_EQ(engine::OutputPathProblem("/dev/null"), "a device");
}

TEST(RelativePath, OneRuleForPathsInsideAPackageFolder) {
  // Dots matter only when they make up a whole segment: "c..d" and "..." are ordinary names, while
  // "a/.." is refused even though it would not leave the folder. Backslashes and colons are
  // refused on every platform, which rules out Windows drive and stream forms.
  for (const char* good : {"a", "Data/t", "UI/Button", "a.b/c..d", "...", "x y/z"})
    EXPECT_TRUE(engine::IsSafeRelativePath(good)) << good;
  for (const char* bad : {"", "/etc/passwd", "a/../../b", "..", "a/..", "./a", "a/./b", ".", "a//b", "a/", "a\\b",
                          "..\\x", "C:x", "C:/x", "a:b", "stream:$DATA"})
    EXPECT_FALSE(engine::IsSafeRelativePath(bad)) << bad;
  // A C file call would stop at the zero byte and open "a", a different path from the one checked.
  EXPECT_FALSE(engine::IsSafeRelativePath(std::string_view("a\0b", 3)));
}

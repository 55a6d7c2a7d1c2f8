// The application package the build makes, and the packing tool behind it.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/files/FileBaseUtils.h"
#include "engine/archive/ZipArchive.h"
#include "engine/archive/ZipWriter.h"
#include "startup/launch/ILRBridge.h"
#include "startup/modules/AotImageList.h"
#include "startup/modules/AotImageScramble.h"
#include "support/PlayerFixture.h"
#include "support/SamplePackage.h"

// POSIX leaves it to the program to declare this variable; RunApkpack passes it on so that the
// tool runs in the test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Turns a listed image name into its file name: "mscorlib.dll" becomes "mscorlib.bytes". A name
// without ".dll" makes rfind return npos, and replace then throws std::out_of_range.
std::string ImageFileName(std::string_view listed) {
  std::string name(listed);
  name.replace(name.rfind(".dll"), 4, ".bytes");
  return name;
}

// Runs the packing tool without a shell, so test paths are never interpreted; its exit code.
int RunApkpack(const std::vector<std::string>& args) {
  const std::string tool = (testing_support::BuildDir() / "apkpack").string();
  // The pointers refer to the strings in `tool` and `args`, which both outlive the spawn. The
  // casts are there because posix_spawn takes char* without const.
  std::vector<char*> argv{const_cast<char*>(tool.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  // The argument array has to end with a null pointer; without it the spawn would read past the
  // vector.
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // A tool ended by a signal has no exit code and gives -1, which lies outside the 0 to 255 a
  // normal exit can give.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Names come in the order the archive lists them, so comparing with a list checks the order as
// well.
std::vector<std::string> EntryNames(const fs::path& apk) {
  std::vector<std::string> names;
  const auto archive = engine::ZipArchive::OpenFile(apk);
  for (const auto& entry : archive.Entries()) names.push_back(entry.name);
  return names;
}

using ApkPackageTest = testing_support::PlayerFixture;

TEST_F(ApkPackageTest, ShippedImagesAreReadFromTheInstalledPackage) {
  UseApk(testing_support::SampleApkPath());
  // An empty list would let the loop below pass without reading anything.
  ASSERT_FALSE(AotImageNames().empty());
  for (const std::string_view listed : AotImageNames()) {
    const std::string name = ImageFileName(listed);
    SCOPED_TRACE(name);
    const Bytes built = ReadFile(testing_support::BuildDir() / "aot" / name);
    ASSERT_FALSE(built.empty());
    const auto shipped = ILRBridge::ReadBytesFromStreamingAssets(name);
    ASSERT_TRUE(shipped.has_value()) << log_.Dump();
    EXPECT_EQ(*shipped, built);

    // The iOS road's copy is stored scrambled and reads back as the image.
    auto scrambled =
        FileBaseUtils::SyncReadStreamFile(FileBaseUtils::StreamingAssetsPathReadPath("/MerrowAotDll/", name));
    ASSERT_TRUE(scrambled.has_value());
    // A copy stored unscrambled, with a parse that changes nothing, would satisfy the next line;
    // this check rules that out.
    EXPECT_NE(*scrambled, built);
    EXPECT_EQ(ILRBridge::ParseBytesAOT(*scrambled), built);
  }
  EXPECT_EQ(ILRBridge::ReadBytesFromStreamingAssets("Missing.bytes"), std::nullopt);
}

class ApkpackToolTest : public ::testing::Test {
 protected:
  // Builds the inputs afresh for each test: a folder tree with a UTF-8 file name, and two single
  // files. The folder of `out` is not created, so the tool has to make it.
  ApkpackToolTest() {
    fs::create_directories(root / "shipped/Android/sub");
    std::ofstream(root / "shipped/Android/AppChannelSetting.cfg") << "channel";
    std::ofstream(root / "shipped/Android/sub/渠道.txt") << "utf-8";
    fs::create_directories(root / "published");
    std::ofstream(root / "published/ll.lib", std::ios::binary) << "archive";
    std::ofstream(root / "image.bytes", std::ios::binary) << "ahead-of-time image";
  }
  // Members are initialised in the order they are declared: `root` needs `temp`, and `out` needs
  // `root`.
  testing_support::TempDir temp;
  fs::path root = temp.path();
  fs::path out = root / "out/app.apk";
};

TEST_F(ApkpackToolTest, FilesAndFoldersGoBelowTheirPrefixes) {
  // An input is a path, with "=prefix" to place it below a folder of assets/; without one it goes
  // directly below assets/. The scramble flag applies to the input after it. image.bytes may
  // appear twice here because its two prefixes give different entry names.
  ASSERT_EQ(RunApkpack({out.string(), (root / "shipped").string(), (root / "published/ll.lib").string() + "=Android",
                        (root / "image.bytes").string() + "=Android/AOTAssembly", "--aot-scramble",
                        (root / "image.bytes").string() + "=Android/MerrowAotDll"}),
            0);
  // Folders have entries of their own, even those that exist only as a prefix. Names sort by byte
  // value: "AOTAssembly" comes before "AppChannelSetting.cfg" because 'O' is less than 'p', and
  // "ll.lib" follows the capitals.
  const std::vector<std::string> expected = {
      "assets/",
      "assets/Android/",
      "assets/Android/AOTAssembly/",
      "assets/Android/AOTAssembly/image.bytes",
      "assets/Android/AppChannelSetting.cfg",
      "assets/Android/MerrowAotDll/",
      "assets/Android/MerrowAotDll/image.bytes",
      "assets/Android/ll.lib",
      "assets/Android/sub/",
      "assets/Android/sub/渠道.txt",
  };
  EXPECT_EQ(EntryNames(out), expected);
  const auto archive = engine::ZipArchive::OpenFile(out);
  // Records a failure and returns empty bytes instead of stopping, since ASSERT macros cannot be
  // used in a function that returns a value.
  auto read = [&](const std::string& name) {
    const auto index = archive.Find(name);
    EXPECT_TRUE(index) << name;
    if (!index) return Bytes();
    auto bytes = archive.ReadEntry(*index);
    EXPECT_TRUE(bytes) << name << " " << (bytes ? "" : bytes.error());
    return bytes ? std::move(bytes).value() : Bytes();
  };
  const Bytes image = ReadFile(root / "image.bytes");
  EXPECT_EQ(read("assets/Android/AOTAssembly/image.bytes"), image);
  Bytes scrambled = read("assets/Android/MerrowAotDll/image.bytes");
  // Works in place; one toggle on the stored bytes must give the original image back.
  ToggleAotScramble(scrambled);
  EXPECT_EQ(scrambled, image);
  EXPECT_EQ(read("assets/Android/ll.lib"), ReadFile(root / "published/ll.lib"));
}

TEST_F(ApkpackToolTest, BadInputsMakeNoPackage) {
  struct Case {
    const char* what;
    std::vector<std::string> inputs;
  };
  // "same name twice" passes one folder two times, so each of its files would get the same entry
  // name again.
  const Case cases[] = {
      {"prefix climbing out", {(root / "image.bytes").string() + "=../outside"}},
      {"rooted prefix", {(root / "image.bytes").string() + "=/abs"}},
      {"same name twice", {(root / "shipped").string(), (root / "shipped").string()}},
      {"missing input", {(root / "absent").string()}},
      {"dangling scramble flag", {(root / "image.bytes").string(), "--aot-scramble"}},
      {"unknown option", {"--fast", (root / "image.bytes").string()}},
      {"no inputs", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args{out.string()};
    args.insert(args.end(), c.inputs.begin(), c.inputs.end());
    EXPECT_NE(RunApkpack(args), 0);
    // All cases share `out`, so a package left by one would also spoil the check of the next.
    EXPECT_FALSE(fs::exists(out));
  }
}

}  // namespace

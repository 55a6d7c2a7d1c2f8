/*
 * Runs the file helpers against real files under the fixture's data folder and against the sample
 * package, from path building through reading, unpacking, saving and deleting. Most tests place
 * files first, call one helper, then look at the disk and at the captured log. Failures show in
 * different ways: a refused path or a failed save is logged, a missing file reads as nullopt, and
 * a bad archive raises IOException. Where one test checks several log counts, it clears the log in
 * between so that each count covers a single step.
 */
#include "core/files/FileBaseUtils.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/files/IOException.h"
#include "core/log/TDebug.h"
#include "core/util/Exceptions.h"
#include "core/util/ToolBaseUtils.h"
#include "engine/app/Application.h"
#include "engine/archive/ZipWriter.h"
#include "support/ChildProcess.h"
#include "support/PlayerFixture.h"
#include "support/SamplePackage.h"

namespace {

namespace fs = std::filesystem;

using testing_support::ReadFileText;

// The marker keeps a missing result apart from a file that exists but holds no bytes.
std::string AsText(const std::optional<std::vector<std::uint8_t>>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<null>");
}

// The expected text comes from the source tree, so the packaged copy is compared with a file read
// by other means.
const fs::path kShippedChannelFile =
    fs::path(GAMECORE_SOURCE_DIR) / "samples/package/StreamingAssets/Android/AppChannelSetting.cfg";

class FileBaseUtilsTest : public testing_support::PlayerFixture {
 protected:
  // Builds an archive with the entries that fill adds and returns its bytes. Close must come
  // before the read, since the archive is complete only then. The file stays on disk as
  // archive.zip, which the extraction test opens again as a stream; a second call in the same test
  // uses the same path.
  std::vector<std::uint8_t> Zip(const std::function<void(engine::ZipWriter&)>& fill) {
    const fs::path path = dataDir() / "archive.zip";
    engine::ZipWriter writer = engine::ZipWriter::Create(path);
    fill(writer);
    EXPECT_TRUE(writer.Close()) << writer.error();
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(FileBaseUtilsTest, FoldersCarryThePlatformName) {
  const std::string apk = testing_support::SampleApkPath().string();
  EXPECT_EQ(engine::Application::streamingAssetsPath(), "jar:file://" + apk + "!/assets");
  EXPECT_EQ(FileBaseUtils::StreamingAssetsPath(), "jar:file://" + apk + "!/assets/Android");
  // Strings are compared here, not paths, so the double slash is part of the expected result. On
  // disk it names the same folder as a single slash.
  EXPECT_EQ(FileBaseUtils::PersistentReadPath(FileBaseUtils::GameLogicPath, "1.0.3"),
            dataDir().string() + "/Android//Game/4ca7f791f85e1cc7/1.0.3");
  EXPECT_EQ(FileBaseUtils::StreamingAssetsPathReadPath("/AOTAssembly", "mscorlib.dll"),
            "jar:file://" + apk + "!/assets/Android/AOTAssembly/mscorlib.dll");
  EXPECT_EQ(FileBaseUtils::HotfixDllPathFromSteamingAsset("a.dll"), "jar:file://" + apk + "!/assets/Android/a.dll");
  EXPECT_EQ(FileBaseUtils::gameLogicName, "l");
  EXPECT_EQ(std::string(FileBaseUtils::GameResPath), "/Game/Res");
}

// Covers climbing, absolute, nested climbing and backslash names. Each one is refused by both path
// builders, which return no path and log one error each, hence the count of two per name.
TEST_F(FileBaseUtilsTest, FileNamesFromOutsideCannotLeaveTheirFolder) {
  for (const char* name : {"../../etc/passwd", "/etc/passwd", "a/../../b", "..\\x"}) {
    SCOPED_TRACE(name);
    log_.Clear();
    EXPECT_EQ(FileBaseUtils::PersistentReadPath(FileBaseUtils::GameLogicPath, name), "");
    EXPECT_EQ(FileBaseUtils::StreamingAssetsPathReadPath("", name), "");
    EXPECT_EQ(log_.CountOfType(engine::LogType::Error), 2);
  }
  // The folder argument is checked as well, not just the file name.
  EXPECT_EQ(FileBaseUtils::PersistentReadPath("/../x", "1.0"), "");
}

TEST_F(FileBaseUtilsTest, ShippedFilesComeFromThePackage) {
  const std::string shipped = ReadFileText(kShippedChannelFile);
  ASSERT_FALSE(shipped.empty());
  EXPECT_EQ(FileBaseUtils::StreamingAssetsPathReadString_UTF8("", "AppChannelSetting.cfg"), shipped);
  EXPECT_EQ(FileBaseUtils::StreamingAssetsPathReadString_UTF8("", "Missing.cfg"), std::nullopt);
  // The address names another archive, /x/base.apk, yet the sample package's text comes back: what
  // stands before the !/assets/ marker does not pick the package.
  EXPECT_EQ(AsText(FileBaseUtils::SyncReadStreamFile("jar:file:///x/base.apk!/assets/Android/AppChannelSetting.cfg")),
            shipped);
  // A missing asset inside the package is null without a message; only plain paths log.
  log_.Clear();
  EXPECT_EQ(FileBaseUtils::SyncReadStreamFile(FileBaseUtils::StreamingAssetsPathReadPath("", "nothing.bytes")),
            std::nullopt);
  EXPECT_EQ(log_.CountOfType(engine::LogType::Error), 0) << log_.Dump();

  // From here the paths are plain ones, which are read from disk and do log when the file is
  // absent.
  const fs::path local = dataDir() / "local.bin";
  std::ofstream(local, std::ios::binary) << "local";
  EXPECT_EQ(AsText(FileBaseUtils::SyncReadStreamFile(local.string())), "local");
  log_.Clear();
  const std::string missing = (dataDir() / "none.bin").string();
  EXPECT_EQ(FileBaseUtils::SyncReadStreamFile(missing), std::nullopt);
  EXPECT_TRUE(log_.Contains("文件不存在" + missing)) << log_.Dump();
}

// Model exists beforehand and is in the archive, so it is overwritten; extra is not in the archive
// and must survive. The sub/a entry shows that nested folders are created.
TEST_F(FileBaseUtilsTest, ExtractsIntoTheFolderKeepingOtherFiles) {
  const fs::path dir = dataDir() / "Android/Game/4ca7f791f85e1cc7/1.2";
  FileBaseUtils::SaveBytes((dir / "Model").string(), std::vector<std::uint8_t>{'o', 'l', 'd'});
  FileBaseUtils::SaveBytes((dir / "extra").string(), std::vector<std::uint8_t>{'e'});
  const auto bytes = Zip([](engine::ZipWriter& w) {
    w.AddText("Model", "model");
    w.AddText("Hotfix", "hotfix");
    w.AddDirectory("sub/");
    w.AddText("sub/a", "a");
  });
  FileBaseUtils::UnGzipDirectoryFile(bytes, dir.string());
  EXPECT_EQ(ReadFileText(dir / "Model"), "model");
  EXPECT_EQ(ReadFileText(dir / "Hotfix"), "hotfix");
  EXPECT_EQ(ReadFileText(dir / "sub/a"), "a");
  EXPECT_EQ(ReadFileText(dir / "extra"), "e");

  // The stream form reads the archive as it goes.
  const fs::path fresh = dataDir() / "fresh";
  // Reopens the file left behind by Zip. The target folder does not exist yet, so extraction has
  // to create it.
  std::ifstream stream(dataDir() / "archive.zip", std::ios::binary);
  FileBaseUtils::UnGzipDirectoryFile(stream, fresh.string());
  EXPECT_EQ(ReadFileText(fresh / "sub/a"), "a");
}

// Three kinds of bad input, each aimed at a folder whose Model holds "o". After every failure the
// old content must still be there.
TEST_F(FileBaseUtilsTest, BadArchivesRaiseAndChangeNothing) {
  const fs::path dir = dataDir() / "target";
  FileBaseUtils::SaveBytes((dir / "Model").string(), std::vector<std::uint8_t>{'o'});
  // The valid Model entry comes before the climbing one, so a plain entry-by-entry extraction
  // would already have replaced Model when it met the bad name.
  const auto climbing = Zip([](engine::ZipWriter& w) {
    w.AddText("Model", "new");
    w.AddText("../x", "x");
  });
  EXPECT_THROW(FileBaseUtils::UnGzipDirectoryFile(climbing, dir.string()), IOException);
  EXPECT_EQ(ReadFileText(dir / "Model"), "o");
  EXPECT_FALSE(fs::exists(dataDir() / "x"));
  // A hundred equal bytes do not form an archive at all.
  const std::vector<std::uint8_t> junk(100, 7);
  EXPECT_THROW(FileBaseUtils::UnGzipDirectoryFile(junk, dir.string()), IOException);
  EXPECT_EQ(ReadFileText(dir / "Model"), "o");
  // 64 MiB of zeros deflate to some 64 KiB: far past the expansion the game allows.
  const auto bomb = Zip([](engine::ZipWriter& w) {
    // The size is 64 * 2^20 = 67,108,864 bytes. The callback fills whatever span it is handed, so
    // the zeros need not exist as one large buffer first.
    w.AddGenerated("Model", std::uint64_t{64} << 20,
                   [](std::uint64_t, std::span<std::uint8_t> out) { std::fill(out.begin(), out.end(), 0); });
  });
  EXPECT_THROW(FileBaseUtils::UnGzipDirectoryFile(bomb, dir.string()), IOException);
  EXPECT_EQ(ReadFileText(dir / "Model"), "o");
}

TEST_F(FileBaseUtilsTest, DeleteDirectory) {
  // Deleting a folder that does not exist counts as success.
  EXPECT_TRUE(FileBaseUtils::DeleteDirectory((dataDir() / "absent").string()));
  // SaveBytes creates the missing parents, which gives DeleteDirectory a nested tree to remove.
  FileBaseUtils::SaveBytes((dataDir() / "doomed/a/b").string(), std::vector<std::uint8_t>{1});
  EXPECT_TRUE(FileBaseUtils::DeleteDirectory((dataDir() / "doomed").string()));
  EXPECT_FALSE(fs::exists(dataDir() / "doomed"));
}

TEST_F(FileBaseUtilsTest, SaveBytesReplacesWholeOrLogs) {
  const fs::path file = dataDir() / "new/folder/file.bin";
  // The long content goes first: if the second save wrote over the file without cutting it, 4998
  // old bytes would follow "ab".
  FileBaseUtils::SaveBytes(file.string(), std::vector<std::uint8_t>(5000, 1));
  FileBaseUtils::SaveBytes(file.string(), std::vector<std::uint8_t>{'a', 'b'});
  EXPECT_EQ(ReadFileText(file), "ab");
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1) << "no temporary file left";
  // A folder in the file's place: logged, nothing raised, the folder untouched.
  fs::create_directories(dataDir() / "taken/x");
  log_.Clear();
  FileBaseUtils::SaveBytes((dataDir() / "taken").string(), std::vector<std::uint8_t>{1});
  EXPECT_EQ(log_.CountOfType(engine::LogType::Error), 1) << log_.Dump();
  EXPECT_TRUE(fs::is_directory(dataDir() / "taken/x"));
}

TEST_F(FileBaseUtilsTest, StringHelpers) {
  EXPECT_EQ(FileBaseUtils::AbsolutePathToAssetPath("/home/p/Project/Assets/UI/a.png"), "Assets/UI/a.png");
  EXPECT_EQ(FileBaseUtils::AbsolutePathToAssetPath("/home/p/Project/UI/a.png"), "");
  EXPECT_EQ(FileBaseUtils::AbsolutePathToAssetPath("/p/Assets/x/Assets/y"), "Assets/xAssets/y");
  EXPECT_EQ(FileBaseUtils::GetDirectoryPath("a/b/c.txt"), "a/b");
  EXPECT_EQ(FileBaseUtils::GetDirectoryPath("/c.txt"), "");
  // With no slash there is no directory part to cut out, and the call raises instead of returning
  // text.
  EXPECT_THROW(FileBaseUtils::GetDirectoryPath("c.txt"), ArgumentOutOfRangeException);

  struct Case {
    std::vector<std::string> array;
    const char* text;
    bool expected;
  };
  // The text must contain an array element, not the other way round, so "abc" is not found in
  // "ab". One matching element is enough, an empty array matches nothing, and case matters.
  const Case cases[] = {
      {{""}, "anything", true},  {{"abc"}, "ab", false}, {{}, "ab", false},
      {{"x", "b"}, "abc", true}, {{"B"}, "abc", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ToolBaseUtils::IsContainsStrArray(c.array, c.text), c.expected) << c.text;
}

// A lookup that misses returns null and raises nothing, whether the case differs or the asset is
// not directly in the folder.
TEST_F(FileBaseUtilsTest, LoadResourceFileMatchesTheNameInTheFolder) {
  const auto found = FileBaseUtils::LoadResourceFile("Data", "t");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->name(), "t");
  EXPECT_EQ(FileBaseUtils::LoadResourceFile("Data", "T"), nullptr) << "ordinal comparison";
  EXPECT_EQ(FileBaseUtils::LoadResourceFile("Data", "AppSetting"), nullptr) << "only the folder itself";
}

}  // namespace

// The whole logic-version check against a loopback version service on the manual clock: which
// version is handed over, what is downloaded, deleted and unpacked, and how failures retry.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "VersionCheckFixture.h"
#include "core/files/FileBaseUtils.h"
#include "core/log/TDebug.h"
#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "startup/version/LoadDllHelper.h"
#include "startup/version/ServerInfoKestrin.h"

namespace version_test {
namespace {

namespace fs = std::filesystem;

class VersionCheckTest : public VersionCheckFixture {
 protected:
  VersionCheckTest() { TDebug::LogLevel = TDebug::LogLevelType::TRACE; }
  ~VersionCheckTest() override { TDebug::LogLevel = TDebug::LogLevelType::WARNING; }

  void ExpectHandedOver(const std::string& versionText) {
    ASSERT_EQ(handOvers_, 1) << log_.Dump();
    EXPECT_EQ(handedKey_, "");
    EXPECT_EQ(DecipheredModules(), BuiltModules());
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("LogicVersion", -1), std::stof(versionText));
    EXPECT_FALSE(prefSetDuringCallback_) << "the preference is written after the hand-over";
    for (const char* name : {"Model", "Hotfix", "l"})
      EXPECT_TRUE(fs::is_regular_file(ModuleFolder(versionText) / name));
    Frames(1);
    EXPECT_EQ(window(), nullptr) << "the loading window goes at the end of the hand-over frame";
  }
};

TEST_F(VersionCheckTest, NewerVersionIsDownloadedVerifiedAndChosen) {
  MakePackage("1.0");
  // A module folder of an older version goes with the download.
  fs::create_directories(ModuleFolder("1"));
  std::ofstream(ModuleFolder("1") / "Model") << "old";
  const auto published = Publish(1.5f);
  StartCheck();
  ASSERT_TRUE(RunUntilSettled()) << log_.Dump();
  ExpectHandedOver("1.5");
  EXPECT_FALSE(fs::exists(ModuleFolder("1")));
  EXPECT_EQ(server_.Hits(ServedPath("1.0.0", "AppInfo.html")), 1);
  EXPECT_EQ(server_.Hits(ServedPath("1.0.0", "ll.lib")), 1);
  const auto targets = server_.Targets(ServedPath("1.0.0", "ll.lib"));
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].rfind(ServedPath("1.0.0", "ll.lib") + "?t=", 0), 0u) << targets[0];
  EXPECT_EQ(LoadDllHelper::OriginAppInfo, published.documentText);
  EXPECT_EQ(FileBaseUtils::gameLogicName, published.documentText);
  EXPECT_FALSE(LoadDllHelper::IsJumpVersion);
  EXPECT_TRUE(log_.Contains("获取信息1"));
  EXPECT_TRUE(log_.Contains("获取信息2"));
  EXPECT_TRUE(log_.Contains("local:1|newest:1.5|isExsit:False")) << log_.Dump();
  EXPECT_TRUE(log_.Contains("load data form:http://127.0.0.1:" + std::to_string(server_.port()) +
                            ServedPath("1.0.0", "ll.lib")));
}

// Version folders take the float's text form, whatever the published or local spelling.
struct FormCase {
  const char* local;
  float published;
  const char* folder;
};

class VersionTextFormTest : public VersionCheckTest, public testing::WithParamInterface<FormCase> {};

TEST_P(VersionTextFormTest, FolderIsTheFloatsTextForm) {
  MakePackage(GetParam().local);
  Publish(GetParam().published);
  StartCheck();
  ASSERT_TRUE(RunUntilSettled()) << log_.Dump();
  ExpectHandedOver(GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Forms, VersionTextFormTest,
                         testing::Values(FormCase{"1.0", 1.50f, "1.5"}, FormCase{"1", 2.0f, "2"},
                                         FormCase{"10", 10.25f, "10.25"}, FormCase{"0.05", 0.1f, "0.1"}));

TEST_F(VersionCheckTest, EqualVersionWithLocalModulesNeedsNothing) {
  MakePackage("1.50");
  // The local modules as an earlier run left them, and another version's folder beside them.
  publishing::Published earlier = Publish(1.5f);
  FileBaseUtils::UnGzipDirectoryFile(earlier.archive, ModuleFolder("1.5").string());
  fs::create_directories(ModuleFolder("1.2"));
  std::ofstream(ModuleFolder("1.2") / "Model") << "kept";
  StartCheck();
  ASSERT_TRUE(RunUntilSettled()) << log_.Dump();
  ExpectHandedOver("1.5");
  EXPECT_EQ(server_.Hits(ServedPath("1.0.0", "ll.lib")), 0);
  EXPECT_TRUE(fs::exists(ModuleFolder("1.2") / "Model"));
  EXPECT_FALSE(log_.Contains("从steamAssets中加载dll"));
}

TEST_F(VersionCheckTest, NewerVersionAlreadyOnDiskIsNotDownloadedAgain) {
  MakePackage("1.0");
  publishing::Published published = Publish(2.0f);
  FileBaseUtils::UnGzipDirectoryFile(published.archive, ModuleFolder("2").string());
  fs::create_directories(ModuleFolder("1"));
  StartCheck();
  ASSERT_TRUE(RunUntilSettled()) << log_.Dump();
  ExpectHandedOver("2");
  EXPECT_EQ(server_.Hits(ServedPath("1.0.0", "ll.lib")), 0);
  EXPECT_TRUE(fs::exists(ModuleFolder("1"))) << "nothing is deleted without a download";
}

TEST_F(VersionCheckTest, LowerServiceVersionUsesTheShippedArchive) {
  MakePackage("2.0");
  Publish(1.5f);
  StartCheck();
  ASSERT_TRUE(RunUntilSettled()) << log_.Dump();
  ExpectHandedOver("2");
  EXPECT_TRUE(log_.Contains("从steamAssets中加载dll"));
  EXPECT_EQ(server_.Hits(ServedPath("1.0.0", "ll.lib")), 0);
  EXPECT_FALSE(fs::exists(ModuleFolder("1.5")));
}

TEST_F(VersionCheckTest, MissingShippedArchiveSaysThePackageIsDamagedAndOkQuits) {
  MakePackage("2.0", /*shipped=*/false);
  Publish(1.5f);
  StartCheck();
  ASSERT_TRUE(RunUntilSettled()) << log_.Dump();
  EXPECT_EQ(handOvers_, 0);
  EXPECT_EQ(messageText(), "游戏包破损，请重新安装");
  EXPECT_TRUE(log_.Contains("游戏包中没有可用的模块包")) << "the log says why";
  EXPECT_EQ(descText(), "") << "the progress text stays as it was";
  EXPECT_FALSE(engine::Application::isQuitRequested());
  PressOk();
  EXPECT_TRUE(engine::Application::isQuitRequested());
  Seconds(1);
  EXPECT_EQ(handOvers_, 0) << "no retry after the damaged-package message";
}

TEST_F(VersionCheckTest, FailedUpdateKeepsTheInstalledVersionUntilTheNewOneIsInPlace) {
  MakePackage("1.0");
  const publishing::Published installed = Publish(1.2f);
  FileBaseUtils::UnGzipDirectoryFile(installed.archive, ModuleFolder("1.2").string());
  const publishing::Published newer = Publish(1.5f);
  server_.Truncate(ServedPath("1.0.0", "ll.lib"), newer.archive.size() / 3, 4);  // every attempt of the run
  StartCheck();
  ASSERT_TRUE(RunUntilSettled()) << log_.Dump();
  EXPECT_EQ(handOvers_, 0);
  EXPECT_TRUE(messageShown());
  for (const char* name : {"Model", "Hotfix", "l"}) {
    EXPECT_TRUE(fs::is_regular_file(ModuleFolder("1.2") / name)) << name << " survives the failed update";
  }
  EXPECT_FALSE(fs::exists(ModuleFolder("1.5")));
  // Once the new version is verified and unpacked, the older one goes.
  PressOk();
  ASSERT_TRUE(RunUntil([&] { return handOvers_ > 0; })) << log_.Dump();
  ExpectHandedOver("1.5");
  EXPECT_FALSE(fs::exists(ModuleFolder("1.2")));
  EXPECT_FALSE(fs::exists(dataDir() / ".ll.lib-1.5.part")) << "the staged archive goes once unpacked";
}

TEST_F(VersionCheckTest, SlowLinkCompletesAndARetryResumesFromTheStagedBytes) {
  // Some 3 MB at 200 KB/s: far longer than a request's 10 seconds, never 10 seconds silent.
  fs::create_directories(package_.path() / "padded");
  for (const char* name : {"Model", "Hotfix", "l"})
    fs::copy_file(BuildModules() / name, package_.path() / "padded" / name);
  {
    std::ofstream pad(package_.path() / "padded" / "Hotfix", std::ios::binary | std::ios::app);
    std::mt19937 random(3);
    for (int i = 0; i < (1 << 20); ++i) pad.put(static_cast<char>(random()));
  }
  modulesDir_ = package_.path() / "padded";
  MakePackage("1.0");
  const publishing::Published published = Publish(1.5f);
  ASSERT_GT(published.archive.size(), 2'500'000u);
  const std::string archive = ServedPath("1.0.0", "ll.lib");
  server_.Throttle(archive, 200 * 1024);
  server_.Truncate(archive, 300 * 1024, 1);  // the first attempt is cut off
  StartCheck();
  ASSERT_TRUE(RunUntil([&] { return handOvers_ > 0 || messageShown(); }, std::chrono::seconds(60))) << log_.Dump();
  ASSERT_EQ(handOvers_, 1) << log_.Dump();
  const auto ranges = server_.RangeHeaders(archive);
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0], "");
  EXPECT_EQ(ranges[1], "bytes=" + std::to_string(300 * 1024) + "-");
  const auto modules = DecipheredModules();
  ASSERT_EQ(modules.size(), 3u);
  EXPECT_EQ(modules[1].size(), fs::file_size(modulesDir_ / "Hotfix"));
}

TEST_F(VersionCheckTest, OversizedDocumentsAndArchivesAreFailedRequests) {
  struct Case {
    bool document;
    const char* prefix;
  };
  for (const Case c : {Case{true, "获取游戏信息失败1:"}, Case{false, "获取游戏信息失败，请检查网络并重进游戏:"}}) {
    SCOPED_TRACE(c.prefix);
    MakePackage("1.0");
    Publish(1.5f);
    if (c.document) {
      server_.Serve(ServedPath("1.0.0", "AppInfo.html"), std::string(2 << 20, 'x'));  // past 1 MiB
    } else {
      player().Service<VersionCheckSettings>().archiveMaxBytes = 1000;
    }
    StartCheck();
    ASSERT_TRUE(RunUntilSettled()) << log_.Dump();
    EXPECT_EQ(handOvers_, 0);
    EXPECT_TRUE(messageShown());
    EXPECT_EQ(descText().rfind(c.prefix, 0), 0u) << descText();
    EXPECT_NE(descText().find("over the limit of"), std::string::npos) << descText();
    EXPECT_FALSE(fs::exists(ModuleFolder("1.5")));
  }
}

TEST_F(VersionCheckTest, FailedDocumentGetRetriesFromTheStartAfterOk) {
  MakePackage("1.0");
  Publish(1.5f);
  const std::string document = ServedPath("1.0.0", "AppInfo.html");
  server_.FailFirst(document, {500, 500, 500, 500});
  StartCheck();
  ASSERT_TRUE(RunUntilSettled()) << log_.Dump();
  EXPECT_EQ(handOvers_, 0);
  EXPECT_EQ(server_.Hits(document), 4) << "one request makes four attempts";
  EXPECT_EQ(descText(), "获取游戏信息失败1:HTTP/1.1 500 Internal Server Error");
  EXPECT_EQ(messageText(), LoadDllHelper::kRetryText);
  EXPECT_TRUE(log_.Contains("网络错误HTTP/1.1 500 Internal Server Error"));

  PressOk();
  EXPECT_FALSE(messageShown());
  Seconds(0.15);
  EXPECT_EQ(log_.Count("获取信息2"), 1) << "the retry waits 0.2 s of game time";
  ASSERT_TRUE(RunUntilSettled()) << log_.Dump();
  EXPECT_EQ(log_.Count("获取信息2"), 2);
  ExpectHandedOver("1.5");
  EXPECT_EQ(server_.Hits(document), 5);
}

TEST_F(VersionCheckTest, NoNetworkAsksToRetry) {
  MakePackage("1.0");
  Publish(1.5f);
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  StartCheck();
  Frames(1);
  EXPECT_EQ(descText(), "网络未连接,请检查网络后重试");
  EXPECT_EQ(messageText(), "网络未连接,请检查网络后重试");
  EXPECT_EQ(server_.Hits(ServedPath("1.0.0", "AppInfo.html")), 0);
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  PressOk();
  ASSERT_TRUE(RunUntil([&] { return handOvers_ > 0; }));
  ExpectHandedOver("1.5");
}

TEST_F(VersionCheckTest, VersionJumpTakesDocumentAndArchiveFromTheJumpVersion) {
  MakePackage("1.0");
  const auto first = Publish(1.5f, "1.1.0");
  const auto second = Publish(2.0f, std::nullopt, "1.1.0");
  StartCheck();
  ASSERT_TRUE(RunUntilSettled()) << log_.Dump();
  ExpectHandedOver("2");
  EXPECT_TRUE(LoadDllHelper::IsJumpVersion);
  EXPECT_EQ(LoadDllHelper::OriginAppInfo, first.documentText);
  EXPECT_EQ(FileBaseUtils::gameLogicName, second.documentText);
  EXPECT_EQ(ServerInfoKestrin::VerJump, (std::map<std::string, std::string>{{"1.0.0", "1.1.0"}}));
  EXPECT_EQ(server_.Hits(ServedPath("1.1.0", "AppInfo.html")), 1);
  EXPECT_EQ(server_.Hits(ServedPath("1.1.0", "ll.lib")), 1);
  EXPECT_EQ(server_.Hits(ServedPath("1.0.0", "ll.lib")), 0);
}

TEST_F(VersionCheckTest, JumpToTheSameVersionIsNoJump) {
  MakePackage("1.0");
  Publish(1.5f, "1.0.0");
  StartCheck();
  ASSERT_TRUE(RunUntilSettled()) << log_.Dump();
  ExpectHandedOver("1.5");
  EXPECT_FALSE(LoadDllHelper::IsJumpVersion);
  EXPECT_EQ(server_.Hits(ServedPath("1.0.0", "AppInfo.html")), 1);
}

TEST_F(VersionCheckTest, AppVersionForDllReplacesTheVersionInUrlsAndJumps) {
  MakePackage("1.0");
  engine::PlayerPrefs::SetString("AppVersionForDll", "1.1.0");
  Publish(1.5f);  // for the package's own version: must not be asked for
  Publish(1.5f, "1.2.0", "1.1.0");
  Publish(3.0f, std::nullopt, "1.2.0");
  StartCheck();
  ASSERT_TRUE(RunUntilSettled()) << log_.Dump();
  ExpectHandedOver("3");
  EXPECT_EQ(server_.Hits(ServedPath("1.0.0", "AppInfo.html")), 0);
  EXPECT_EQ(server_.Hits(ServedPath("1.1.0", "AppInfo.html")), 1);
  EXPECT_EQ(server_.Hits(ServedPath("1.2.0", "ll.lib")), 1);
  EXPECT_TRUE(LoadDllHelper::IsJumpVersion);
}

TEST_F(VersionCheckTest, JumpVersionFromTheDocumentStaysOneUrlSegment) {
  MakePackage("1.0");
  ServeDocument("1.0.0", R"({"LogicVersion": "1.5", "VerJump": {"1.0.0": "../1.0.0"}})");
  StartCheck();
  ASSERT_TRUE(RunUntilSettled()) << log_.Dump();
  EXPECT_EQ(handOvers_, 0);
  EXPECT_EQ(server_.Hits(ServedPath("1.0.0", "AppInfo.html")), 1) << "the jump never climbs to another folder";
  EXPECT_TRUE(log_.Contains("请求失败: " + server_.Url("/Android/..%2F1.0.0/official/AppInfo.html?t=")));
  EXPECT_EQ(descText().rfind("获取游戏信息失败3:", 0), 0u) << descText();
  EXPECT_EQ(messageText(), LoadDllHelper::kRetryText);
}

}  // namespace
}  // namespace version_test

// The delivery flow end to end: the built modules published, served by the embedded version
// service or by nginx, downloaded, verified, unpacked and loaded by the player on the sample
// package until the logic modules' first screen is up.
#include <gtest/gtest.h>

#include <fstream>

#include "SampleFlow.h"
#include "support/ChildProcess.h"
#include "support/NginxServer.h"
#include "support/TempDir.h"
#include "support/VersionServiceProcess.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

class DeliveryFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    publicKey = e2e::PublishSample(e2e::BuiltModules(), temp.path() / "tree", temp.path() / "keys", "1.1");
  }

  // The service's version is newer than the package's "1.0": downloaded, then loaded.
  void ExpectDownloadedAndLoaded(const std::string& host) {
    const fs::path package = e2e::PrepareSamplePackage(temp.path() / "package", host);
    const e2e::RunResult run = e2e::RunSample(package, temp.path() / "data", publicKey);
    EXPECT_TRUE(run.reachedFirstScreen) << run.log;
    EXPECT_NE(run.log.find("local:1|newest:1.1|isExsit:False"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("load data form:http://" + host + "/Android/1.0.0/official/ll.lib"), std::string::npos);
    for (const char* module : {"Model", "Hotfix", "l"}) {
      EXPECT_TRUE(fs::is_regular_file(e2e::ModuleFolder(temp.path() / "data", "1.1") / module)) << module;
    }
  }

  TempDir temp;
  std::string publicKey;
};

TEST_F(DeliveryFlow, EmbeddedServiceDeliversTheLogicModules) {
  VersionServiceProcess service(temp.path() / "tree", temp.path());
  ExpectDownloadedAndLoaded(service.host());
  const std::string requests = service.RequestLog();
  EXPECT_NE(requests.find("GET /Android/1.0.0/official/AppInfo.html 200"), std::string::npos) << requests;
  EXPECT_NE(requests.find("GET /Android/1.0.0/official/ll.lib 200"), std::string::npos) << requests;

  // A second start finds the version on disk: no second download.
  const e2e::RunResult again = e2e::RunSample(temp.path() / "package", temp.path() / "data", publicKey);
  EXPECT_TRUE(again.reachedFirstScreen) << again.log;
  EXPECT_NE(again.log.find("local:1|newest:1.1|isExsit:True"), std::string::npos) << again.log;
  EXPECT_EQ(again.log.find("load data form:"), std::string::npos);
}

TEST_F(DeliveryFlow, NginxDeliversTheSamePublishedTree) {
  const auto binary = NginxServer::FindBinary();
  if (!binary) GTEST_SKIP() << "nginx is not installed (scripts/setup installs it)";
  NginxServer nginx(*binary, temp.path() / "tree", temp.path() / "nginx");
  ExpectDownloadedAndLoaded(nginx.host());
  const std::string access = nginx.AccessLog();
  EXPECT_NE(access.find("GET /Android/1.0.0/official/AppInfo.html?t="), std::string::npos) << access;
  EXPECT_NE(access.find("GET /Android/1.0.0/official/ll.lib?t="), std::string::npos) << access;
}

TEST_F(DeliveryFlow, ADamagedModuleOnDiskIsRemovedAndTheNextStartInstallsItAgain) {
  VersionServiceProcess service(temp.path() / "tree", temp.path());
  ExpectDownloadedAndLoaded(service.host());
  const fs::path module = e2e::ModuleFolder(temp.path() / "data", "1.1") / "l";
  {
    std::fstream file(module, std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(1000);
    const char byte = static_cast<char>(file.get());
    file.seekp(1000);
    file.put(static_cast<char>(byte ^ 0x01));
  }
  const e2e::RunResult damaged = e2e::RunSample(temp.path() / "package", temp.path() / "data", publicKey, 5);
  EXPECT_FALSE(damaged.reachedFirstScreen);
  EXPECT_NE(damaged.log.find("模块已损坏"), std::string::npos) << damaged.log;
  EXPECT_FALSE(fs::exists(e2e::ModuleFolder(temp.path() / "data", "1.1")));

  const e2e::RunResult repaired = e2e::RunSample(temp.path() / "package", temp.path() / "data", publicKey);
  EXPECT_TRUE(repaired.reachedFirstScreen) << repaired.log;
  EXPECT_NE(repaired.log.find("local:1|newest:1.1|isExsit:False"), std::string::npos) << repaired.log;
}

TEST_F(DeliveryFlow, OldDocumentsServedAgainAreRefusedAndOnlyARepublishRollsBack) {
  // What 1.1's publication served, kept by someone who can answer the player's requests.
  const fs::path folder = temp.path() / "tree/Android/1.0.0/official";
  const std::string oldDocument = ReadFileText(folder / "AppInfo.html");
  const std::string oldArchive = ReadFileText(folder / "ll.lib");
  e2e::PublishSample(e2e::BuiltModules(), temp.path() / "tree", temp.path() / "keys", "1.2");
  VersionServiceProcess service(temp.path() / "tree", temp.path());
  const fs::path package = e2e::PrepareSamplePackage(temp.path() / "package", service.host());
  const fs::path data = temp.path() / "data";
  ASSERT_TRUE(e2e::RunSample(package, data, publicKey).reachedFirstScreen);
  ASSERT_TRUE(fs::exists(e2e::ModuleFolder(data, "1.2") / "l"));

  // Replayed after a restart: the kept publication number refuses it, 1.2 stays.
  std::ofstream(folder / "AppInfo.html", std::ios::binary | std::ios::trunc) << oldDocument;
  std::ofstream(folder / "ll.lib", std::ios::binary | std::ios::trunc) << oldArchive;
  const e2e::RunResult replayed = e2e::RunSample(package, data, publicKey, 3);
  EXPECT_FALSE(replayed.reachedFirstScreen);
  EXPECT_NE(replayed.log.find("版本信息已过期"), std::string::npos) << replayed.log;
  EXPECT_TRUE(fs::exists(e2e::ModuleFolder(data, "1.2") / "l"));
  EXPECT_FALSE(fs::exists(e2e::ModuleFolder(data, "1.1")));

  // The operator's rollback is a new publication naming the older version.
  e2e::PublishSample(e2e::BuiltModules(), temp.path() / "tree", temp.path() / "keys", "1.1", /*republish=*/true);
  const e2e::RunResult rolledBack = e2e::RunSample(package, data, publicKey);
  EXPECT_TRUE(rolledBack.reachedFirstScreen) << rolledBack.log;
  EXPECT_NE(rolledBack.log.find("local:1|newest:1.1|isExsit:False"), std::string::npos) << rolledBack.log;
  EXPECT_FALSE(fs::exists(e2e::ModuleFolder(data, "1.2")));
}

TEST(ShippedArchive, ServiceVersionNotNewerThanThePackagesRunsTheShippedModules) {
  TempDir temp;
  const std::string key = e2e::PublishSample(e2e::BuiltModules(), temp.path() / "tree", temp.path() / "keys", "0.5");
  VersionServiceProcess service(temp.path() / "tree", temp.path());
  const fs::path package = e2e::PrepareSamplePackage(temp.path() / "package", service.host());
  const e2e::RunResult run = e2e::RunSample(package, temp.path() / "data", key);
  EXPECT_TRUE(run.reachedFirstScreen) << run.log;
  EXPECT_NE(run.log.find("local:1|newest:0.5|isExsit:False"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("从steamAssets中加载dll"), std::string::npos) << run.log;
  EXPECT_EQ(service.RequestLog().find("ll.lib"), std::string::npos) << "nothing is downloaded";
  EXPECT_TRUE(fs::is_regular_file(e2e::ModuleFolder(temp.path() / "data", "1") / "l"));
}

TEST_F(DeliveryFlow, NginxServesTheRestOfAStagedArchive) {
  const auto binary = NginxServer::FindBinary();
  if (!binary) GTEST_SKIP() << "nginx is not installed (scripts/setup installs it)";
  NginxServer nginx(*binary, temp.path() / "tree", temp.path() / "nginx");
  // What an earlier start left staged: the first half of the archive.
  const std::string archive = ReadFileText(temp.path() / "tree/Android/1.0.0/official/ll.lib");
  fs::create_directories(temp.path() / "data");
  std::ofstream(temp.path() / "data/.ll.lib-1.1.part", std::ios::binary) << archive.substr(0, archive.size() / 2);
  ExpectDownloadedAndLoaded(nginx.host());
  const std::string access = nginx.AccessLog();
  EXPECT_NE(access.find("GET /Android/1.0.0/official/ll.lib?t="), std::string::npos) << access;
  EXPECT_NE(access.find("\" 206 " + std::to_string(archive.size() - archive.size() / 2) + " "), std::string::npos)
      << access;
  EXPECT_FALSE(fs::exists(temp.path() / "data/.ll.lib-1.1.part"));
}

TEST_F(DeliveryFlow, AnArchiveSignedWithAnotherKeyIsNeverUnpacked) {
  VersionServiceProcess service(temp.path() / "tree", temp.path());
  const fs::path package = e2e::PrepareSamplePackage(temp.path() / "package", service.host());
  const std::string otherKey(64, '1');
  const e2e::RunResult run = e2e::RunSample(package, temp.path() / "data", otherKey, 3);
  EXPECT_FALSE(run.reachedFirstScreen);
  // The publisher signs the document with the archive key too, so the other key refuses it first.
  EXPECT_NE(run.log.find("版本信息签名无效"), std::string::npos) << run.log;
  EXPECT_FALSE(fs::exists(e2e::ModuleFolder(temp.path() / "data", "1.1")));
}

}  // namespace

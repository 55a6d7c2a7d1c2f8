// What comes from the network may be broken or hostile: a document that does not decipher or
// read, and an archive that is damaged, replayed, or signed by someone else, each end in the
// retry message without touching the module folders, and OK recovers once the service is right.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "VersionCheckFixture.h"
#include "core/log/TDebug.h"
#include "engine/scene/GameObject.h"
#include "startup/launch/ILRBridge.h"
#include "startup/launch/ILRLoad.h"
#include "startup/launch/ReflectBridge.h"
#include "startup/version/ArchiveSeal.h"
#include "startup/version/EnByteUtils.h"
#include "startup/version/LoadDllHelper.h"
#include "tools/publishing/SigningKey.h"

namespace version_test {
namespace {

namespace fs = std::filesystem;

class VersionCheckFaultTest : public VersionCheckFixture {
 protected:
  VersionCheckFaultTest() { TDebug::LogLevel = TDebug::LogLevelType::TRACE; }
  ~VersionCheckFaultTest() override { TDebug::LogLevel = TDebug::LogLevelType::WARNING; }

  bool AnyModuleOnDisk(const std::string& versionText) {
    for (const char* name : {"Model", "Hotfix", "l"}) {
      if (fs::exists(ModuleFolder(versionText) / name)) return true;
    }
    return false;
  }
  // The service is put right; OK starts a run that hands the modules over.
  void RecoverAfterOk() {
    ServeTree();
    PressOk();
    ASSERT_TRUE(RunUntil([&] { return handOvers_ > 0; })) << log_.Dump();
    EXPECT_EQ(DecipheredModules(), BuiltModules());
  }
};

enum class ArchiveFault { Tampered, SealedForOlderVersion, SealRelabelled, OtherSigningKey, NoSeal, CutShort };

struct ArchiveCase {
  ArchiveFault fault;
  const char* error;
};

class ArchiveFaultTest : public VersionCheckFaultTest, public testing::WithParamInterface<ArchiveCase> {};

TEST_P(ArchiveFaultTest, ArchiveIsRefusedBeforeUnpacking) {
  MakePackage("1.0");
  const auto published = Publish(1.5f);
  const std::string archivePath = ServedPath("1.0.0", "ll.lib");
  std::string archive(published.archive.begin(), published.archive.end());
  auto serveDocumentWithSeal = [&](const ArchiveSeal& seal) {
    nlohmann::json document = nlohmann::json::parse(published.documentText);
    document["ArchiveSeal"] = seal.ToJson();
    ServeDocument("1.0.0", document.dump());
  };
  switch (GetParam().fault) {
    case ArchiveFault::Tampered:
      archive[archive.size() / 2] ^= 0x01;
      server_.Serve(archivePath, archive);
      break;
    case ArchiveFault::SealedForOlderVersion:
      // An old, genuinely signed archive offered as the new version.
      serveDocumentWithSeal(ArchiveSeal::Create(published.archive, "1.2", signingKey_));
      break;
    case ArchiveFault::SealRelabelled: {
      ArchiveSeal seal = ArchiveSeal::Create(published.archive, "1.2", signingKey_);
      seal.LogicVersion = "1.5";
      serveDocumentWithSeal(seal);
      break;
    }
    case ArchiveFault::OtherSigningKey:
      serveDocumentWithSeal(ArchiveSeal::Create(published.archive, "1.5", publishing::NewSigningKey()));
      break;
    case ArchiveFault::NoSeal: {
      nlohmann::json document = nlohmann::json::parse(published.documentText);
      document.erase("ArchiveSeal");
      ServeDocument("1.0.0", document.dump());
      break;
    }
    case ArchiveFault::CutShort:
      server_.Truncate(archivePath, archive.size() / 2);
      break;
  }
  StartCheck();
  ASSERT_TRUE(RunUntilSettled()) << log_.Dump();
  EXPECT_EQ(handOvers_, 0);
  const std::string text = descText();
  EXPECT_EQ(text.rfind("获取游戏信息失败，请检查网络并重进游戏:", 0), 0u) << text;
  EXPECT_NE(text.find(GetParam().error), std::string::npos) << text;
  EXPECT_EQ(messageText(), text);
  bool loggedAsError = false;
  for (const auto& entry : log_.entries())
    loggedAsError |= entry.message == text && entry.type == engine::LogType::Error;
  EXPECT_TRUE(loggedAsError) << log_.Dump();
  EXPECT_FALSE(AnyModuleOnDisk("1.5"));
  // The test server keeps cutting that path short; the other faults are put right.
  if (GetParam().fault != ArchiveFault::CutShort) RecoverAfterOk();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ArchiveFaultTest,
    testing::Values(ArchiveCase{ArchiveFault::Tampered, "archive digest does not match the published SHA-256"},
                    ArchiveCase{ArchiveFault::SealedForOlderVersion,
                                "archive is signed for logic version 1.2, not 1.5"},
                    ArchiveCase{ArchiveFault::SealRelabelled, "archive signature does not verify"},
                    ArchiveCase{ArchiveFault::OtherSigningKey, "archive signature does not verify"},
                    ArchiveCase{ArchiveFault::NoSeal, "版本信息没有模块包签名"},
                    ArchiveCase{ArchiveFault::CutShort, "Response ended early"}));

struct DocumentCase {
  const char* name;
  std::string body;  // as served; "plain:" bodies are enciphered with the player's key first
  const char* error;
};

class DocumentFaultTest : public VersionCheckFaultTest, public testing::WithParamInterface<DocumentCase> {};

TEST_P(DocumentFaultTest, UnreadableDocumentIsAFailedGet) {
  MakePackage("1.0");
  Publish(1.5f);
  const std::string& body = GetParam().body;
  if (body.rfind("plain:", 0) == 0) {
    ServeDocument("1.0.0", body.substr(6));
  } else {
    server_.Serve(ServedPath("1.0.0", "AppInfo.html"), body);
  }
  StartCheck();
  ASSERT_TRUE(RunUntilSettled()) << log_.Dump();
  EXPECT_EQ(handOvers_, 0);
  EXPECT_EQ(descText(), std::string("获取游戏信息失败1:") + GetParam().error);
  EXPECT_EQ(messageText(), LoadDllHelper::kRetryText);
  EXPECT_TRUE(log_.Contains(std::string("网络错误") + GetParam().error));
  EXPECT_EQ(server_.Hits(ServedPath("1.0.0", "ll.lib")), 0);
  RecoverAfterOk();
}

std::string OtherKeyBody() {
  Key32 key{};
  key.fill(7);
  const std::string plain = R"({"LogicVersion": "1.5"})";
  const auto body = EnByteUtils::EncryptBytes({reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()}, key);
  return {body.begin(), body.end()};
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DocumentFaultTest,
    testing::Values(DocumentCase{"NotEnciphered", R"({"LogicVersion": "1.5"})", "AppInfo.html 无法解密"},
                    DocumentCase{"OtherKey", OtherKeyBody(), "AppInfo.html 无法解密"},
                    DocumentCase{"NotUtf8", "plain:{\"LogicVersion\": \"\xff\"}", "AppInfo.html 不是 UTF-8 文本"},
                    DocumentCase{"NotJson", "plain:LogicVersion=1.5", "AppInfo.html 不是 JSON 对象"},
                    DocumentCase{"NoVersion", R"(plain:{"VerJump": {}})", "AppInfo.html 缺少 LogicVersion"},
                    DocumentCase{"BadVersion", R"(plain:{"LogicVersion": "1.5a"})",
                                 "AppInfo.html 的 LogicVersion 无法解析"},
                    DocumentCase{"BadJump", R"(plain:{"LogicVersion": "1.5", "VerJump": ["1.1.0"]})",
                                 "AppInfo.html 的 VerJump 格式错误"}),
    [](const testing::TestParamInfo<DocumentCase>& info) { return std::string(info.param.name); });

TEST_F(VersionCheckFaultTest, UnreadableJumpDocumentFailsTheSecondRequest) {
  MakePackage("1.0");
  Publish(1.5f, "1.1.0");
  server_.Serve(ServedPath("1.1.0", "AppInfo.html"), "garbage");
  StartCheck();
  ASSERT_TRUE(RunUntilSettled()) << log_.Dump();
  EXPECT_EQ(descText(), "获取游戏信息失败3:AppInfo.html 无法解密");
  EXPECT_EQ(messageText(), LoadDllHelper::kRetryText);
  EXPECT_FALSE(LoadDllHelper::IsJumpVersion);
  Publish(2.0f, std::nullopt, "1.1.0");
  RecoverAfterOk();
  EXPECT_TRUE(LoadDllHelper::IsJumpVersion);
}

TEST_F(VersionCheckFaultTest, MissingSettingsKeyEndsTheRunWithALogLine) {
  MakePackage("1.0");
  std::ofstream(package_.path() / "Resources" / "Data" / "Android" / "AppSetting.json", std::ios::trunc)
      << R"({"LogicVersion": "1.0", "Version": "1.0.0"})";
  UsePackage(package_.path());
  StartCheck();
  Frames(5);
  EXPECT_TRUE(log_.Contains("版本检查中止: AppSetting 缺少 \"AppHost\"")) << log_.Dump();
  EXPECT_FALSE(messageShown()) << "a packaging error shows no dialog";
  EXPECT_NE(window(), nullptr) << "and leaves the window as it is";
  EXPECT_EQ(handOvers_, 0);
}

TEST_F(VersionCheckFaultTest, EncryptedBridgeRoadStartsTheCheckAndGetsTheModules) {
  MakePackage("1.0");
  Publish(1.5f);
  auto* bridge = engine::GameObject::Create("BridgeRoot")->AddComponent<ILRBridge>();
  bridge->Init();
  ILRLoad::Instance().Init(bridge);
  ASSERT_NE(bridge->GetComponent<LoadDllHelper>(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return log_.Contains("InitILR"); })) << log_.Dump();
  EXPECT_TRUE(log_.Contains("获取信息1"));
  EXPECT_FALSE(log_.Contains("为空，直接使用项目中的代码")) << "the bridge got a module list";
}

TEST_F(VersionCheckFaultTest, DamagedInstallIsRemovedAndOkDownloadsItAgain) {
  MakePackage("1.0");
  Publish(1.5f);
  StartCheck();
  ASSERT_TRUE(RunUntilSettled()) << log_.Dump();
  ASSERT_EQ(handOvers_, 1);
  // The loader found a module that does not authenticate.
  LoadDllHelper::ReportDamagedInstall("module cipher text is damaged");
  EXPECT_FALSE(fs::exists(ModuleFolder("1.5")));
  EXPECT_EQ(messageText(), "游戏包破损，请重新安装");
  EXPECT_TRUE(log_.Contains("module cipher text is damaged"));
  PressOk();
  ASSERT_TRUE(RunUntil([&] { return handOvers_ > 1; })) << log_.Dump();
  EXPECT_EQ(server_.Hits(ServedPath("1.0.0", "ll.lib")), 2);
  EXPECT_EQ(DecipheredModules(), BuiltModules());
}

TEST_F(VersionCheckFaultTest, ReflectionRoadStartsTheCheckAndLoadsWithTheHandedKey) {
  MakePackage("1.0");
  Publish(1.5f);
  engine::GameObject::Create("GameLauncher")->AddComponent<ReflectBridge>()->Init();
  ASSERT_TRUE(RunUntil([&] { return log_.Contains("InitA3"); })) << log_.Dump();
  EXPECT_TRUE(log_.Contains("dByte is null : False"));
  // The check hands over the empty key, with which the reflection road's cipher gives nothing.
  EXPECT_TRUE(log_.Contains("加载模块失败: 模块无法解密")) << log_.Dump();
}

}  // namespace
}  // namespace version_test

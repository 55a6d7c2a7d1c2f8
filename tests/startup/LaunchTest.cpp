// Start-up: the launcher copies the key pieces, chooses the mode and log level and reaches the
// load-mode switch; missing inputs stop it with an error, never a crash.
#include <gtest/gtest.h>

#include <any>
#include <fstream>

#include "core/log/TDebug.h"
#include "core/util/Exceptions.h"
#include "engine/hotload/AppDomain.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "startup/launch/ILRBridge.h"
#include "startup/launch/MainLauncher.h"
#include "startup/launch/ReflectBridge.h"
#include "startup/launch/TMainLoad.h"
#include "startup/modules/SceneEnKey.h"
#include "support/PlayerFixture.h"

namespace {

using engine::GameObject;

class LaunchTest : public testing_support::PlayerFixture {
 protected:
  LaunchTest() {
    MainLauncher::AssemTy = AssemblyType::None;
    TDebug::LogLevel = TDebug::LogLevelType::WARNING;
  }
  ~LaunchTest() override {
    if (assembly_) engine::AppDomain::Remove(assembly_);
    TDebug::LogLevel = TDebug::LogLevelType::WARNING;
  }

  void AddKeyObject(bool withFirst = true, bool withSecond = true) {
    auto* holder = GameObject::Create("SceneEnKey");
    if (withFirst) holder->AddComponent<SceneEnKey>()->SceneKey1 = 5;
    if (withSecond) holder->AddComponent<SceneEnKey2>()->SceneKey1 = 6;
  }
  MainLauncher* Launch(AssemblyType editorMode = AssemblyType::Reflect) {
    auto* object = GameObject::Create("Launcher");
    // Awake runs StartInit, so the editor-set field goes in before the object wakes.
    player().world().BeginBatch();
    auto* launcher = object->AddComponent<MainLauncher>();
    launcher->AssemblyTy = editorMode;
    player().world().EndBatch({object});
    return launcher;
  }
  // A package with the given "AppMode" JSON value beside the sample's base text.
  void UseAppMode(const std::string& jsonValue) {
    auto data = package_.path() / "Resources" / "Data";
    std::filesystem::create_directories(data / "Android");
    std::ofstream(data / "t.txt") << "abcdefghijklmnopqrstuvwxyz";
    std::ofstream(data / "Android" / "AppSetting.json") << R"({"Version": "1.0.0", "AppMode": )" << jsonValue << "}";
    UsePackage(package_.path());
  }
  // Registers "HotUpdate"."GameLauncher"."AddGameLauncher" recording the object it gets.
  void DefineEntry() {
    assembly_ = &engine::AppDomain::Define("HotUpdate");
    assembly_->DefineType("GameLauncher").AddMethod("AddGameLauncher", [this](std::span<std::any> args) {
      entryObject_ = std::any_cast<GameObject*>(args[0]);
      ++entryCalls_;
      return std::any();
    });
  }

  std::size_t CountRoots(std::string_view name) {
    std::size_t n = 0;
    for (auto* root : player().world().RootObjects()) n += root->name() == name;
    return n;
  }

  testing_support::TempDir package_;
  engine::Assembly* assembly_ = nullptr;
  GameObject* entryObject_ = nullptr;
  int entryCalls_ = 0;
};

TEST_F(LaunchTest, ModeTable) {
  struct Case {
    EnviormentType environment;
    AssemblyType editorMode;
    AssemblyType chosen;
  };
  const Case cases[] = {
      {EnviormentType::Android, AssemblyType::Normal, AssemblyType::Ilr},
      {EnviormentType::iOS, AssemblyType::Reflect, AssemblyType::Ilr},
      {EnviormentType::WeiXin, AssemblyType::Reflect, AssemblyType::Normal},
      {EnviormentType::WeiXin, AssemblyType::None, AssemblyType::Normal},
      {EnviormentType::Standalone, AssemblyType::Reflect, AssemblyType::Reflect},
      {EnviormentType::Editor, AssemblyType::None, AssemblyType::None},
      {EnviormentType::DouYin, AssemblyType::Normal, AssemblyType::Normal},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MainLauncher::ChooseMode(c.environment, c.editorMode), c.chosen) << static_cast<int>(c.environment);
}

TEST_F(LaunchTest, AndroidStartUpReachesTheLoaderRoad) {
  EXPECT_TRUE(PlatformUtils::WithAccountLogin());
  EXPECT_FALSE(PlatformUtils::IsWebGLEnviorment());
  AddKeyObject();
  auto* launcher = Launch(AssemblyType::Normal);
  EXPECT_EQ(launcher->AssemblyTy, AssemblyType::Ilr);
  EXPECT_EQ(MainLauncher::AssemTy, AssemblyType::Ilr);
  EXPECT_EQ(SceneEnKey::StaticSceneKey1, 5);
  EXPECT_EQ(SceneEnKey2::StaticSceneKey1, 6);
  EXPECT_EQ(TDebug::LogLevel, TDebug::LogLevelType::TRACE);  // the sample's AppMode is "1"
  EXPECT_TRUE(log_.Contains("开始进入ILRbridge初始")) << log_.Dump();
  GameObject* root = GameObject::Find("BridgeRoot");
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->GetComponent<ILRBridge>(), nullptr);
  EXPECT_EQ(ILRBridge::Instance(), root->GetComponent<ILRBridge>());
}

TEST_F(LaunchTest, AppModeChoosesTheLogLevel) {
  struct Case {
    const char* json;
    bool trace;
  };
  const Case cases[] = {{"\"1\"", true}, {"\"2\"", true}, {"\"debug\"", true}, {"\"00\"", true},
                        {"1", true},     {"0", false},    {"\"0\"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    UseAppMode(c.json);
    TDebug::LogLevel = TDebug::LogLevelType::WARNING;
    AddKeyObject();
    Launch();
    EXPECT_EQ(TDebug::LogLevel == TDebug::LogLevelType::TRACE, c.trace);
    EXPECT_TRUE(log_.Contains("开始进入ILRbridge初始"));
    log_.Clear();
  }
}

TEST_F(LaunchTest, MissingInputsStopTheStartUpWithAnError) {
  struct Case {
    const char* what;
    bool keyObject, firstKey, secondKey;
    const char* appSetting;  // null: no settings resource
  };
  const Case cases[] = {
      {"no SceneEnKey object", false, false, false, R"({"AppMode": "1"})"},
      {"no SceneEnKey component", true, false, true, R"({"AppMode": "1"})"},
      {"no SceneEnKey2 component", true, true, false, R"({"AppMode": "1"})"},
      {"no settings resource", true, true, true, nullptr},
      {"no AppMode", true, true, true, R"({"Version": "1.0.0"})"},
      {"malformed settings", true, true, true, R"({"AppMode": )"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir package;
    auto data = package.path() / "Resources" / "Data" / "Android";
    std::filesystem::create_directories(data);
    if (c.appSetting) std::ofstream(data / "AppSetting.json") << c.appSetting;
    UsePackage(package.path());
    MainLauncher::AssemTy = AssemblyType::None;
    if (c.keyObject) AddKeyObject(c.firstKey, c.secondKey);
    Launch();
    Frames(1);
    EXPECT_EQ(log_.CountOfType(engine::LogType::Exception), 1) << log_.Dump();
    EXPECT_FALSE(log_.Contains("开始进入ILRbridge初始"));
    EXPECT_EQ(GameObject::Find("BridgeRoot"), nullptr);
    log_.Clear();
  }
}

TEST_F(LaunchTest, NoneAndNormalRoadsCallTheEntryOnTheGameLauncherObject) {
  DefineEntry();
  GameObject* existing = GameObject::Create("GameLauncher");
  for (AssemblyType mode : {AssemblyType::None, AssemblyType::Normal}) {
    MainLauncher::AssemTy = mode;
    TMainLoad::InitLoad();
    EXPECT_EQ(entryObject_, existing);
  }
  EXPECT_EQ(entryCalls_, 2);
  EXPECT_EQ(log_.Count("==>RRRRRef_Lau<=="), 1);  // the None road only
  EXPECT_EQ(CountRoots("GameLauncher"), 1u);
}

TEST_F(LaunchTest, SwitchReusesObjectsAndBridges) {
  GameObject* root = GameObject::Create("BridgeRoot");
  auto* bridge = root->AddComponent<ILRBridge>();
  MainLauncher::AssemTy = AssemblyType::Ilr;
  TMainLoad::InitLoad();
  TMainLoad::InitLoad();
  EXPECT_EQ(root->GetComponents<ILRBridge>().size(), 1u);
  EXPECT_EQ(ILRBridge::Instance(), bridge);
  EXPECT_EQ(CountRoots("BridgeRoot"), 1u);

  MainLauncher::AssemTy = AssemblyType::Reflect;
  TMainLoad::InitLoad();
  TMainLoad::InitLoad();
  GameObject* launcher = GameObject::Find("GameLauncher");
  ASSERT_NE(launcher, nullptr);
  EXPECT_EQ(launcher->GetComponents<ReflectBridge>().size(), 1u);

  MainLauncher::AssemTy = static_cast<AssemblyType>(7);
  TMainLoad::InitLoad();
  EXPECT_TRUE(log_.Contains("未处理的类型"));
}

TEST_F(LaunchTest, BridgeInstanceReadsAbsentOnceDestroyed) {
  GameObject* root = GameObject::Create("BridgeRoot");
  root->AddComponent<ILRBridge>()->Init();
  EXPECT_NE(ILRBridge::Instance(), nullptr);
  engine::Object::Destroy(root);
  Frames(1);
  EXPECT_EQ(ILRBridge::Instance(), nullptr);
}

TEST_F(LaunchTest, MissingEntryFailsWithAnError) {
  EXPECT_THROW(MainLauncher::ReflectionGameLauncher(), std::exception);  // no "HotUpdate"
  assembly_ = &engine::AppDomain::Define("HotUpdate");
  EXPECT_THROW(MainLauncher::ReflectionGameLauncher(), NullReferenceException);  // no type
  assembly_->DefineType("GameLauncher");
  EXPECT_THROW(MainLauncher::ReflectionGameLauncher(), NullReferenceException);  // no method
}

}  // namespace

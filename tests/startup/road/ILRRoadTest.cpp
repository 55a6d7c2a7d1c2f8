// The hot-update loader's road: images supplemented one per frame with progress in the loading
// window, modules deciphered and loaded in order, the entry called in the last one; every failure
// stops the road with an error and without an entry call.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RoadFixture.h"
#include "engine/scene/GameObject.h"
#include "startup/launch/ILRLoad.h"
#include "startup/modules/EnTUtils.h"
#include "startup/version/LoadDllHelper.h"

namespace road_test {
namespace {

using engine::GameObject;
using Strings = std::vector<std::string>;

class ILRRoadTest : public RoadFixture {};

TEST_F(ILRRoadTest, ThreeModulesLoadInOrderAndOnlyTheLastEntryRuns) {
  ILRBridge* bridge = MakeBridge();
  ModuleList list{{Sealed("first"), {}}, {Sealed("second"), {}}, {Sealed("third"), {}}};
  bridge->InitILRDll(&list, "");  // the key handed over is not the one the modules are sealed with
  EXPECT_TRUE(log_.Contains("InitILR"));
  EXPECT_EQ(GameObject::Find("FirstInitRoot"), nullptr) << "the window comes one frame later";

  std::vector<float> progress;
  for (int frame = 0; frame < 3; ++frame) {
    Frames(1);
    progress.push_back(WindowProgress());
    EXPECT_EQ(WindowText(), "正在加载游戏环境数据..");
    EXPECT_TRUE(LoadedAssemblies().empty()) << "nothing loads before the last image";
  }
  EXPECT_FLOAT_EQ(progress[0], 0.0f);
  EXPECT_FLOAT_EQ(progress[1], 1.0f / 3);
  EXPECT_FLOAT_EQ(progress[2], 2.0f / 3);
  for (const char* image : {"RoadA.bytes", "RoadB.bytes", "RoadC.bytes"})
    EXPECT_TRUE(log_.Contains(std::string("LoadMetadataForAOTAssembly:") + image + ". mode:SuperSet ret:OK")) << image;

  Frames(1);
  EXPECT_EQ(LoadedAssemblies(), (Strings{"RoadFirst", "RoadSecond", "RoadThird"}));
  // Every module has the entry; only the last one's runs, on a new "AppLauncher", with the
  // shipped image's code linked in.
  EXPECT_EQ(log_.Count("entry of RoadThird on AppLauncher image 9"), 1) << log_.Dump();
  EXPECT_FALSE(log_.Contains("entry of RoadFirst"));
  EXPECT_FALSE(log_.Contains("entry of RoadSecond"));
  EXPECT_NE(GameObject::Find("AppLauncher"), nullptr);
  EXPECT_NE(GameObject::Find("FirstInitRoot"), nullptr) << "the window stays for the logic modules to close";
  EXPECT_EQ(log_.CountOfType(engine::LogType::Exception), 0) << log_.Dump();
  for (const char* line : {"初始appdomain", "木有pdb的初始化", "appdomain初始完成"})
    EXPECT_TRUE(log_.Contains(line)) << line;
}

TEST_F(ILRRoadTest, InitedCallsTheHotUpdateEntryAndLoadsNothing) {
  DefineHotUpdateEntry();
  ILRBridge::Inited = true;
  ILRBridge* bridge = MakeBridge();
  ILRLoad::Instance().Init(bridge);
  Frames(5);
  ASSERT_NE(hotUpdateEntryObject_, nullptr);
  EXPECT_EQ(hotUpdateEntryObject_, GameObject::Find("GameLauncher"));
  EXPECT_TRUE(log_.Contains("开始进入ILRbridge初始"));
  EXPECT_FALSE(log_.Contains("InitILR"));
  EXPECT_EQ(LoadedAssemblies(), (Strings{"HotUpdate"}));
  EXPECT_EQ(GameObject::Find("FirstInitRoot"), nullptr);
  EXPECT_EQ(bridge->GetComponent<LoadDllHelper>(), nullptr);
}

TEST_F(ILRRoadTest, UnencryptedRoadLoadsTheShippedModuleWithoutTheVersionCheck) {
  ByteArray module = Fixture("third");
  {
    std::ofstream out(package_.path() / "StreamingAssets" / "GameLogic.bytes", std::ios::binary);
    out.write(reinterpret_cast<const char*>(module.data()), static_cast<std::streamsize>(module.size()));
  }
  ILRBridge::isEncrypt = false;
  ILRBridge* bridge = MakeBridge();
  ILRLoad::Instance().Init(bridge);
  Frames(6);
  EXPECT_EQ(bridge->GetComponent<LoadDllHelper>(), nullptr) << "no version check";
  for (const char* line : {"WWW加载Streaming目录的代码", "打点标记5", "InitILR", "appdomain初始完成"})
    EXPECT_TRUE(log_.Contains(line)) << line << log_.Dump();
  EXPECT_FALSE(log_.Contains("木有pdb的初始化"));
  EXPECT_EQ(log_.Count("entry of RoadThird on AppLauncher image 9"), 1) << log_.Dump();
  EXPECT_EQ(LoadedAssemblies(), (Strings{"RoadThird"}));
}

TEST_F(ILRRoadTest, UnencryptedRoadWithoutTheShippedModuleFails) {
  ILRBridge::isEncrypt = false;
  ILRLoad::Instance().Init(MakeBridge());
  Frames(6);
  EXPECT_TRUE(log_.Contains("cannot open " + (package_.path() / "StreamingAssets" / "GameLogic.bytes").string()))
      << log_.Dump();  // the web loader's error
  EXPECT_EQ(log_.CountOfType(engine::LogType::Exception), 1) << log_.Dump();
  EXPECT_FALSE(log_.Contains("appdomain初始完成"));
  EXPECT_TRUE(LoadedAssemblies().empty());
}

TEST_F(ILRRoadTest, AnImageThatCannotBeUsedStopsTheRoadBeforeAnyModule) {
  std::filesystem::path images = package_.path() / "StreamingAssets" / "Android" / "AOTAssembly";
  std::ofstream(images / "Broken.bytes") << "not a shared object";
  struct Case {
    const char* image;
    const char* resultLine;  // null: the image cannot be read, so there is no result
  };
  const Case cases[] = {{"Missing", nullptr},
                        {"Broken", "LoadMetadataForAOTAssembly:Broken.bytes. mode:SuperSet ret:BAD_IMAGE_FORMAT"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.image);
    log_.Clear();
    ILRBridge* bridge = MakeBridge();
    bridge->SetAotImageNames({"RoadA.dll", std::string(c.image) + ".dll", "RoadC.dll"});
    ModuleList list{{Sealed("first"), {}}, {Sealed("third"), {}}};
    bridge->InitILRDll(&list, "");
    Frames(6);
    EXPECT_EQ(WindowText(), std::string("加载游戏环境数据错误") + c.image + ".bytes..");
    EXPECT_FLOAT_EQ(WindowProgress(), 1.0f / 3);
    EXPECT_EQ(log_.CountOfType(engine::LogType::Exception), 1) << log_.Dump();
    if (c.resultLine) {
      EXPECT_TRUE(log_.Contains(c.resultLine)) << log_.Dump();
    }
    EXPECT_FALSE(log_.Contains("RoadC.bytes"));
    EXPECT_FALSE(log_.Contains("初始appdomain"));
    EXPECT_TRUE(LoadedAssemblies().empty());
    engine::Object::Destroy(GameObject::Find("FirstInitRoot"));
    engine::Object::Destroy(bridge->gameObject());
    Frames(1);
  }
}

TEST_F(ILRRoadTest, AWrongKeyOrADamagedModuleIsRefusedBeforeAnyModuleLoads) {
  auto sealedWithOtherKey = [this](std::string_view name) {
    return EnTUtils::EncryptBytes(Fixture(name), u"AAAAAAAAAAAAAAAA");
  };
  auto damaged = [this](std::string_view name) {
    ByteArray bytes = Sealed(name);
    bytes[bytes.size() / 2] ^= 0x01;
    return bytes;
  };
  struct Case {
    const char* what;
    ModuleList list;
  };
  const Case cases[] = {
      {"wrong key",
       {{sealedWithOtherKey("first"), {}}, {sealedWithOtherKey("second"), {}}, {sealedWithOtherKey("third"), {}}}},
      {"last module damaged", {{Sealed("first"), {}}, {Sealed("second"), {}}, {damaged("third"), {}}}},
      {"middle module damaged", {{Sealed("first"), {}}, {damaged("second"), {}}, {Sealed("third"), {}}}},
      {"plain module on the sealed road", {{Fixture("first"), {}}, {Sealed("third"), {}}}},
  };
  ILRBridge* bridge = MakeBridge();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log_.Clear();
    bridge->InitILRDll(&c.list, "");
    Frames(5);
    EXPECT_TRUE(log_.Contains("初始appdomain"));
    EXPECT_EQ(log_.CountOfType(engine::LogType::Exception), 1) << log_.Dump();
    EXPECT_FALSE(log_.Contains("entry of"));
    EXPECT_FALSE(log_.Contains("木有pdb的初始化"));
    EXPECT_TRUE(LoadedAssemblies().empty());
  }
}

TEST_F(ILRRoadTest, AModuleWithoutTheEntryLogsAndStops) {
  ILRBridge* bridge = MakeBridge();
  for (const char* name : {"no_type", "no_method"}) {
    SCOPED_TRACE(name);
    log_.Clear();
    ModuleList list{{Sealed("first"), {}}, {Sealed(name), {}}};
    bridge->InitILRDll(&list, "");
    Frames(5);
    EXPECT_EQ(log_.CountOfType(engine::LogType::Exception), 1) << log_.Dump();
    EXPECT_TRUE(log_.Contains("GameLauncher")) << log_.Dump();
    EXPECT_FALSE(log_.Contains("entry of"));
    EXPECT_FALSE(log_.Contains("appdomain初始完成"));
    for (engine::Assembly* assembly : engine::AppDomain::GetAssemblies())
      if (assembly->name() == "RoadFirst") engine::AppDomain::Remove(assembly);  // the next case loads one again
  }
}

TEST_F(ILRRoadTest, MissingAndEmptyModuleLists) {
  DefineHotUpdateEntry();
  ILRBridge* bridge = MakeBridge();
  bridge->InitILRDll(nullptr, "");
  EXPECT_TRUE(log_.Contains("为空，直接使用项目中的代码"));
  EXPECT_TRUE(log_.Contains("没有dll==null && pdb==null，直接使用项目中的代码"));
  EXPECT_EQ(hotUpdateEntryObject_, GameObject::Find("GameLauncher"));

  log_.Clear();
  ModuleList empty;
  bridge->InitILRDll(&empty, "");
  Frames(5);
  EXPECT_EQ(log_.CountOfType(engine::LogType::Exception), 1) << log_.Dump();
  EXPECT_FALSE(log_.Contains("appdomain初始完成"));
  EXPECT_EQ(GameObject::Find("AppLauncher"), nullptr);
}

}  // namespace
}  // namespace road_test

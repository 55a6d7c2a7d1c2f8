// The reflection road (AES-deciphered modules, entry in the last one or in the game's own script
// assembly) and the scramble of shipped images on the iOS road.
#include <gtest/gtest.h>

#include <any>
#include <numeric>

#include "RoadFixture.h"
#include "engine/hotload/ModuleLoader.h"
#include "engine/scene/GameObject.h"
#include "startup/launch/ReflectBridge.h"
#include "startup/modules/AesEcb.h"
#include "startup/modules/AotImageScramble.h"

namespace road_test {
namespace {

using Strings = std::vector<std::string>;

class ReflectRoadTest : public RoadFixture {
 protected:
  // AES works on whole blocks: the module gets a zero tail, which the loader ignores.
  ByteArray AesSealed(std::string_view name, std::string_view key) {
    ByteArray bytes = Fixture(name);
    bytes.resize((bytes.size() + 15) / 16 * 16, 0);
    return *AesEcb::Encrypt(bytes, key);
  }
  static constexpr std::string_view kKey = "0123456789abcdef";
};

TEST_F(ReflectRoadTest, ModulesLoadInOrderAndTheLastOneIsEntered) {
  // The third module links against a shipped image, which this road does not supplement.
  ASSERT_EQ(engine::ModuleLoader::SupplementMetadata(Fixture("image_c"), engine::ImageMode::SuperSet),
            engine::MetadataResult::OK);
  ModuleList list{{AesSealed("first", kKey), {}}, {AesSealed("second", kKey), {}}, {AesSealed("third", kKey), {}}};
  ReflectBridge::InitAssembly(&list, std::string(kKey));
  EXPECT_TRUE(log_.Contains("dByte is null : False"));
  EXPECT_TRUE(log_.Contains("InitA3"));
  EXPECT_TRUE(log_.Contains("InitAs" + std::to_string(list[2].first.size())));
  EXPECT_EQ(LoadedAssemblies(), (Strings{"RoadFirst", "RoadSecond", "RoadThird"}));
  EXPECT_EQ(log_.Count("entry of RoadThird on AppLauncher image 9"), 1) << log_.Dump();
  EXPECT_FALSE(log_.Contains("entry of RoadFirst"));
}

TEST_F(ReflectRoadTest, TheEmptyKeyGivesNoBytesAndNothingLoads) {
  // The version check hands this road the key "".
  ModuleList list{{AesSealed("first", kKey), {}}, {AesSealed("second", kKey), {}}};
  EXPECT_THROW(ReflectBridge::InitAssembly(&list, ""), std::runtime_error);
  EXPECT_TRUE(log_.Contains("InitA2"));
  EXPECT_TRUE(log_.Contains("AES: the key must be 16, 24 or 32 bytes, not 0")) << log_.Dump();
  EXPECT_FALSE(log_.Contains("entry of"));
  EXPECT_TRUE(LoadedAssemblies().empty());

  ModuleList single{{AesSealed("first", kKey), {}}};
  EXPECT_THROW(ReflectBridge::InitAssembly(&single, ""), std::runtime_error);
  EXPECT_TRUE(LoadedAssemblies().empty());
}

TEST_F(ReflectRoadTest, MissingOrEmptyListsAreErrors) {
  EXPECT_THROW(ReflectBridge::InitAssembly(nullptr, std::string(kKey)), std::exception);
  EXPECT_TRUE(log_.Contains("dByte is null : True"));
  ModuleList empty;
  EXPECT_THROW(ReflectBridge::InitAssembly(&empty, std::string(kKey)), std::runtime_error);
  EXPECT_TRUE(log_.Contains("InitA0"));
  EXPECT_EQ(engine::GameObject::Find("AppLauncher"), nullptr);
}

TEST_F(ReflectRoadTest, WithoutModuleBytesTheGameScriptAssemblyIsEntered) {
  engine::GameObject* entered = nullptr;
  engine::AppDomain::Define(std::string(engine::kDefaultScriptAssemblyName))
      .DefineType("GameLauncher")
      .AddMethod("AddGameLauncher", [&](std::span<std::any> args) {
        entered = std::any_cast<engine::GameObject*>(args[0]);
        return std::any();
      });
  ILRBridge::InitByReflect(nullptr, nullptr, "");
  ASSERT_NE(entered, nullptr);
  EXPECT_EQ(entered->name(), "AppLauncher");
  EXPECT_FALSE(log_.Contains("InitAs"));
}

TEST(AotScrambleTest, ParseBytesUndoesTheBuildScrambleInPlace) {
  ByteArray original(1000);
  std::iota(original.begin(), original.end(), 0);
  ByteArray shipped = original;
  ToggleAotScramble(shipped);
  EXPECT_NE(shipped, original);
  // The mask depends on the position only: equal bytes eight apart get the same mask.
  ByteArray zeros(16, 0);
  ToggleAotScramble(zeros);
  EXPECT_TRUE(std::equal(zeros.begin(), zeros.begin() + 8, zeros.begin() + 8));
  ByteArray& parsed = ILRBridge::ParseBytesAOT(shipped);
  EXPECT_EQ(&parsed, &shipped);
  EXPECT_EQ(parsed, original);
  ByteArray none;
  EXPECT_TRUE(ILRBridge::ParseBytesAOT(none).empty());
}

}  // namespace
}  // namespace road_test

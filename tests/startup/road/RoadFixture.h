#pragma once
// A player on a test package that ships three ahead-of-time images, with helpers for the module
// bytes the loader roads are handed. Module bytes get a unique tail per call: a module's bytes
// load once per process, and tests may share one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/hotload/AppDomain.h"
#include "startup/launch/ILRBridge.h"
#include "startup/modules/ModuleList.h"
#include "support/PlayerFixture.h"

namespace road_test {

class RoadFixture : public testing_support::PlayerFixture {
 protected:
  RoadFixture();
  ~RoadFixture() override;
  // A small screen: these tests look at the road, not at the pixels.
  engine::PlayerSettings MakeSettings() override;

  // The images the bridge supplements, as the build names them.
  static inline const std::vector<std::string> kImageNames = {"RoadA.dll", "RoadB.dll", "RoadC.dll"};

  // A built fixture ("first", "third", "image_a", ...) with a unique tail.
  static ByteArray Fixture(std::string_view name);
  // Enciphered under the module key the loader derives.
  ByteArray Sealed(std::string_view name);
  std::u16string ModuleKey() const;
  // "BridgeRoot" with its registered bridge, supplementing the package's images.
  ILRBridge* MakeBridge();

  // The loading window's progress and description, or -1 / "" without a window.
  float WindowProgress() const;
  std::string WindowText() const;
  // Assemblies this test added to the domain, in load order.
  std::vector<std::string> LoadedAssemblies() const;
  // Registers "HotUpdate"."GameLauncher"."AddGameLauncher", recording the object it is given.
  void DefineHotUpdateEntry();

  testing_support::TempDir package_;
  std::vector<engine::Assembly*> before_;
  engine::GameObject* hotUpdateEntryObject_ = nullptr;
};

}  // namespace road_test

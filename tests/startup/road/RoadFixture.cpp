#include "RoadFixture.h"

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/log/TDebug.h"
#include "engine/scene/GameObject.h"
#include "startup/modules/EnTUtils.h"
#include "startup/modules/ModuleKeyConstants.h"
#include "startup/modules/SceneEnKey.h"
#include "startup/version/LoadDllHelper.h"
#include "startup/window/Window_PureLoadBar.h"

namespace road_test {
namespace fs = std::filesystem;

namespace {

ByteArray ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const ByteArray& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

RoadFixture::RoadFixture() {
  const fs::path sample = fs::path(GAMECORE_SOURCE_DIR) / "samples" / "package";
  fs::copy(sample / "app.json", package_.path() / "app.json");
  fs::copy(sample / "Resources", package_.path() / "Resources", fs::copy_options::recursive);
  const fs::path images = package_.path() / "StreamingAssets" / "Android" / "AOTAssembly";
  WriteFile(images / "RoadA.bytes", Fixture("image_a"));
  WriteFile(images / "RoadB.bytes", Fixture("image_b"));
  WriteFile(images / "RoadC.bytes", Fixture("image_c"));
  UsePackage(package_.path());

  // The key pieces the sample's first scene sets.
  SceneEnKey2::StaticSceneKey1 = 51329;
  SceneEnKey2::StaticSceneKey2 = 8675309;
  SceneEnKey2::StaticSceneKey3 = 271828;
  SceneEnKey2::StaticSceneKey4 = 314159;
  EnTUtils::CreateOtherNum = module_key::kCreateOtherNum;
  EnTUtils::CreateOtherNum_Hard = module_key::kCreateOtherNumHard;
  ILRBridge::Inited = false;
  ILRBridge::isEncrypt = true;
  TDebug::LogLevel = TDebug::LogLevelType::TRACE;  // the road's own lines go through TDebug.Log
  before_ = engine::AppDomain::GetAssemblies();
}

RoadFixture::~RoadFixture() {
  for (engine::Assembly* assembly : engine::AppDomain::GetAssemblies())
    if (std::find(before_.begin(), before_.end(), assembly) == before_.end()) engine::AppDomain::Remove(assembly);
  ILRBridge::Inited = false;
  ILRBridge::isEncrypt = true;
  TDebug::LogLevel = TDebug::LogLevelType::WARNING;
}

engine::PlayerSettings RoadFixture::MakeSettings() {
  engine::PlayerSettings settings = PlayerFixture::MakeSettings();
  settings.screenWidth = 108;
  settings.screenHeight = 240;
  return settings;
}

ByteArray RoadFixture::Fixture(std::string_view name) {
  static std::uint64_t serial = 0;
  ByteArray bytes = ReadFile(fs::path(GAMECORE_BINARY_DIR) / "fixtures" / "road" / (std::string(name) + ".so"));
  ++serial;
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(serial >> (8 * i)));
  return bytes;
}

std::u16string RoadFixture::ModuleKey() const { return LoadDllHelper::GetDllEnKey(16); }

ByteArray RoadFixture::Sealed(std::string_view name) { return EnTUtils::EncryptBytes(Fixture(name), ModuleKey()); }

ILRBridge* RoadFixture::MakeBridge() {
  auto* bridge = engine::GameObject::Create("BridgeRoot")->AddComponent<ILRBridge>();
  bridge->Init();
  bridge->SetAotImageNames(kImageNames);
  return bridge;
}

float RoadFixture::WindowProgress() const {
  auto* root = engine::GameObject::Find("FirstInitRoot");
  auto* window = root ? root->GetComponent<Window_PureLoadBar>() : nullptr;
  if (!window || !window->viewObj() || !window->viewObj()->ProgressScrollbar) return -1;
  return window->viewObj()->ProgressScrollbar->size();
}

std::string RoadFixture::WindowText() const {
  auto* root = engine::GameObject::Find("FirstInitRoot");
  auto* window = root ? root->GetComponent<Window_PureLoadBar>() : nullptr;
  if (!window || !window->viewObj() || !window->viewObj()->DescText) return {};
  return window->viewObj()->DescText->text();
}

std::vector<std::string> RoadFixture::LoadedAssemblies() const {
  std::vector<std::string> names;
  for (engine::Assembly* assembly : engine::AppDomain::GetAssemblies())
    if (std::find(before_.begin(), before_.end(), assembly) == before_.end()) names.push_back(assembly->name());
  return names;
}

void RoadFixture::DefineHotUpdateEntry() {
  engine::AppDomain::Define("HotUpdate")
      .DefineType("GameLauncher")
      .AddMethod("AddGameLauncher", [this](std::span<std::any> args) {
        hotUpdateEntryObject_ = std::any_cast<engine::GameObject*>(args[0]);
        return std::any();
      });
}

}  // namespace road_test

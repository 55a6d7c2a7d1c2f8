#include "startup/launch/MainLauncher.h"

#include <any>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/log/TDebug.h"
#include "core/platform/PlatformUtils.h"
#include "core/util/Exceptions.h"
#include "engine/app/Resources.h"
#include "engine/archive/ZipSettings.h"
#include "engine/base/Debug.h"
#include "engine/hotload/AppDomain.h"
#include "engine/scene/ComponentRegistry.h"
#include "startup/launch/TMainLoad.h"
#include "startup/modules/SceneEnKey.h"
#include "startup/version/VersionText.h"

namespace {

constexpr int kUtf8CodePage = 65001;

engine::GameObject* FindOrCreate(const char* name) {
  if (auto* found = engine::GameObject::Find(name)) return found;
  return engine::GameObject::Create(name);
}

}  // namespace

void MainLauncher::StartInit() {
  engine::GameObject* keyObject = engine::GameObject::Find("SceneEnKey");
  if (!keyObject) throw NullReferenceException("the scene object \"SceneEnKey\" is missing");
  auto* key1 = keyObject->GetComponent<SceneEnKey>();
  if (!key1) throw NullReferenceException("\"SceneEnKey\" has no SceneEnKey component");
  key1->Init();
  keyObject = engine::GameObject::Find("SceneEnKey");
  auto* key2 = keyObject ? keyObject->GetComponent<SceneEnKey2>() : nullptr;
  if (!key2) throw NullReferenceException("\"SceneEnKey\" has no SceneEnKey2 component");
  key2->Init();

  AssemblyTy = ChooseMode(PlatformUtils::EnviormentTy(), AssemblyTy);
  AssemTy = AssemblyTy;

  engine::ZipSettings::DefaultCodePage = kUtf8CodePage;

  InitLogSetting();
  TMainLoad::InitLoad();
}

AssemblyType MainLauncher::ChooseMode(EnviormentType environment, AssemblyType editorMode) {
  switch (environment) {
    case EnviormentType::Android:
    case EnviormentType::iOS:
      return AssemblyType::Ilr;
    case EnviormentType::WeiXin:
      return AssemblyType::Normal;
    default:
      return editorMode;
  }
}

void MainLauncher::InitLogSetting() {
  std::string path = std::string("Data/") + PlatformTypeName(PlatformUtils::PlatformTy()) + "/AppSetting";
  auto resource = engine::Resources::LoadText(path);
  if (!resource) throw NullReferenceException("the settings resource \"" + path + "\" is missing");
  auto settings = nlohmann::json::parse(resource->text(), nullptr, false);
  if (!settings.is_object())
    throw NullReferenceException("the settings resource \"" + path + "\" is not a JSON object");
  auto it = settings.find("AppMode");
  if (it == settings.end() || it->is_null()) throw NullReferenceException("\"" + path + "\" has no \"AppMode\"");
  if (JsonTextForm(*it) != "0") TDebug::LogLevel = TDebug::LogLevelType::TRACE;
}

engine::GameObject* MainLauncher::GetGameLauncherObj() { return FindOrCreate("GameLauncher"); }

engine::GameObject* MainLauncher::GetBridgeRootObj() { return FindOrCreate("BridgeRoot"); }

void MainLauncher::ReflectionGameLauncher() {
  engine::Debug::Log("==>RRRRRef_Lau<==");
  InvokeGameLauncher(GetGameLauncherObj());
}

void MainLauncher::InvokeGameLauncher(engine::GameObject* launcherObject) {
  engine::Assembly* assembly = engine::AppDomain::Find("HotUpdate");
  if (!assembly) throw std::runtime_error("InvalidOperationException: no assembly named \"HotUpdate\" is loaded");
  InvokeGameLauncher(*assembly, launcherObject);
}

void MainLauncher::InvokeGameLauncher(const engine::Assembly& assembly, engine::GameObject* launcherObject) {
  const engine::Type* type = assembly.GetType("GameLauncher");
  if (!type) throw NullReferenceException("type \"GameLauncher\" not found in \"" + assembly.name() + "\"");
  const engine::StaticMethod* method = type->GetMethod("AddGameLauncher");
  if (!method) throw NullReferenceException("method \"GameLauncher.AddGameLauncher\" not found");
  std::vector<std::any> args{launcherObject};
  (*method)(args);
}

ENGINE_REGISTER_COMPONENT(MainLauncher);

#include "startup/launch/TMainLoad.h"

#include "core/log/TDebug.h"
#include "engine/scene/ComponentRegistry.h"
#include "startup/launch/ILRBridge.h"
#include "startup/launch/ILRLoad.h"
#include "startup/launch/MainLauncher.h"
#include "startup/launch/ReflectBridge.h"

namespace {

template <class T>
T* GetOrAdd(engine::GameObject* object) {
  if (auto* existing = object->GetComponent<T>()) return existing;
  return object->AddComponent<T>();
}

}  // namespace

void TMainLoad::InitLoad() {
  switch (MainLauncher::AssemTy) {
    case AssemblyType::None:
      MainLauncher::GetGameLauncherObj();
      MainLauncher::ReflectionGameLauncher();
      break;
    case AssemblyType::Reflect:
      GetOrAdd<ReflectBridge>(MainLauncher::GetGameLauncherObj())->Init();
      break;
    case AssemblyType::Ilr: {
      auto* bridge = GetOrAdd<ILRBridge>(MainLauncher::GetBridgeRootObj());
      bridge->Init();
      ILRLoad::Instance().Init(bridge);
      break;
    }
    case AssemblyType::Normal:
      MainLauncher::InvokeGameLauncher(MainLauncher::GetGameLauncherObj());
      break;
    default:
      TDebug::LogError("未处理的类型");
      break;
  }
}

void TMainLoad::CheckLoginDllCallback(const ModuleList*, const std::string&) { MainLauncher::ReflectionGameLauncher(); }

ENGINE_REGISTER_COMPONENT(TMainLoad);

#include "startup/ILRBridge.h"

#include "core/TDebug.h"
#include "engine/app/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "startup/MainLauncher.h"

void ILRBridge::Init() {
  instance_ = engine::Ptr<ILRBridge>(this);
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void ILRBridge::InitILRDll(const ModuleList* list, const std::string&) {
  engine::Debug::Log("InitILR");
  if (!list) {
    engine::Debug::Log("为空，直接使用项目中的代码");
    TDebug::Log("没有dll==null && pdb==null，直接使用项目中的代码");
    MainLauncher::ReflectionGameLauncher();
    return;
  }
  TDebug::LogError("ILRBridge: loading modules from bytes is not available in this build");
}

ENGINE_REGISTER_COMPONENT(ILRBridge);

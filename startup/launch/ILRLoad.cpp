#include "startup/launch/ILRLoad.h"

#include "core/util/Exceptions.h"
#include "engine/base/Debug.h"
#include "engine/scene/GameObject.h"
#include "startup/launch/ILRBridge.h"
#include "startup/launch/MainLauncher.h"
#include "startup/version/LoadDllHelper.h"

ILRLoad& ILRLoad::Instance() {
  static ILRLoad instance;  // lives for the process, created on first use
  return instance;
}

void ILRLoad::Init(ILRBridge* bridge) {
  engine::Debug::Log("开始进入ILRbridge初始");
  if (ILRBridge::Inited) {
    MainLauncher::ReflectionGameLauncher();
    return;
  }
  if (!bridge) throw NullReferenceException("ILRLoad.Init: no bridge");
  if (!ILRBridge::isEncrypt) {
    bridge->StartCoroutine(bridge->LoadHotFixAssembly());
    return;
  }
  // The callback is bound to the registered bridge now, as a delegate to its method would be.
  engine::Ptr<ILRBridge> target(ILRBridge::Instance());
  if (!target) throw NullReferenceException("ILRLoad.Init: no registered bridge");
  auto* helper = bridge->gameObject()->AddComponent<LoadDllHelper>();
  helper->LoadDll([target](const ModuleList* list, const std::string& key) {
    if (!target) throw NullReferenceException("ILRBridge.InitILRDll: the bridge is gone");
    target->InitILRDll(list, key);
  });
}

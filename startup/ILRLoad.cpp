#include "startup/ILRLoad.h"

#include "core/Exceptions.h"
#include "core/TDebug.h"
#include "engine/app/Debug.h"
#include "engine/scene/GameObject.h"
#include "startup/ILRBridge.h"
#include "startup/LoadDllHelper.h"
#include "startup/MainLauncher.h"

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
  bridge->gameObject()->AddComponent<LoadDllHelper>();
  TDebug::LogError("ILRLoad: the logic-version check is not available in this build");
}

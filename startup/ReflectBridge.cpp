#include "startup/ReflectBridge.h"

#include "core/TDebug.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "startup/LoadDllHelper.h"

void ReflectBridge::Init() {
  gameObject()->AddComponent<LoadDllHelper>();
  TDebug::LogError("ReflectBridge: the logic-version check is not available in this build");
}

ENGINE_REGISTER_COMPONENT(ReflectBridge);

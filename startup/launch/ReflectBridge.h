#pragma once
// The bridge component of the reflection road, on the scene object "GameLauncher".
#include <string>
#include <string_view>

#include "engine/scene/MonoBehaviour.h"
#include "startup/modules/ModuleList.h"

class ReflectBridge : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "ReflectBridge"; }
  // Starts the version check with InitAssembly as its callback.
  void Init();
  // The module callback of this road: AES-deciphers and loads the modules in order, the last one
  // through ILRBridge::InitByReflect, which calls the entry. Throws on a missing list or a module
  // that cannot be deciphered or loaded.
  static void InitAssembly(const ModuleList* list, const std::string& key);
};

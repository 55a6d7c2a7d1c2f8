#pragma once
// The bridge component of the reflection road, on the scene object "GameLauncher".
#include <string>
#include <string_view>

#include "engine/scene/MonoBehaviour.h"
#include "startup/ModuleList.h"

class ReflectBridge : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "ReflectBridge"; }
  // Starts the version check with InitAssembly as its callback.
  void Init();
  // Loads every module but the last from its AES-deciphered bytes; the last goes to the entry.
  void InitAssembly(const ModuleList* list, const std::string& key);
};

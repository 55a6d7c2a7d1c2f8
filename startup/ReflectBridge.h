#pragma once
// The bridge component of the reflection road, on the scene object "GameLauncher".
#include <string_view>

#include "engine/scene/MonoBehaviour.h"

class ReflectBridge : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "ReflectBridge"; }
  void Init();
};

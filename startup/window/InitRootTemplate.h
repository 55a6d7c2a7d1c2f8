#pragma once
// The loading window's template "InitRoot": instantiated from the prefab resource, or built by
// the same layout in code when the prefab cannot be instantiated.
#include "engine/scene/GameObject.h"

class InitRootTemplate {
 public:
  static constexpr const char* kResourcePath = "InitRoot";
  // The prefab's copy, else the built-in layout (error logged); never null inside a player.
  static engine::GameObject* Instantiate();
  // The template built in code, object for object as the prefab file describes it.
  static engine::GameObject* Build();
};

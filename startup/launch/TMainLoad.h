#pragma once
// The load-mode switch: calls the logic entry at once or starts one of the loader roads.
#include <string_view>

#include "engine/scene/MonoBehaviour.h"
#include "startup/modules/ModuleList.h"

class TMainLoad : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "TMainLoad"; }
  static void InitLoad();

 private:
  static void CheckLoginDllCallback(const ModuleList* list, const std::string& key);
};

// The sample game's fixes layer: loaded second, links against the model.
#include <any>
#include <string>

#include "engine/hotload/ModuleLoader.h"

extern "C" const char* sample_model_greeting();
extern "C" int sample_hotfix_revision() { return 1; }

extern "C" bool gamecore_register_module(engine::ModuleRegistration& registration) {
  registration.DefineAssembly("Hotfix").DefineType("HotfixInfo").AddMethod("Revision", [](std::span<std::any>) {
    return std::any(sample_hotfix_revision());
  });
  return sample_model_greeting() != nullptr;  // fails to register if the model is not there
}

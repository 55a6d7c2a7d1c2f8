// The sample game's data model: the first module loaded, whose code the later modules use.
#include <any>
#include <string>

#include "engine/hotload/ModuleLoader.h"

extern "C" const char* sample_model_greeting() { return "欢迎来到示例游戏"; }

extern "C" bool gamecore_register_module(engine::ModuleRegistration& registration) {
  registration.DefineAssembly("Model").DefineType("GameModel").AddMethod("Greeting", [](std::span<std::any>) {
    return std::any(std::string(sample_model_greeting()));
  });
  return true;
}

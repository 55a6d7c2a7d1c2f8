// The sample game's entry: "GameLauncher"."AddGameLauncher" runs once the modules are loaded.
#include <any>
#include <string>

#include "core/TDebug.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/hotload/ModuleLoader.h"
#include "engine/scene/GameObject.h"

extern "C" const char* sample_model_greeting();
extern "C" int sample_hotfix_revision();
extern "C" int orvane_utility_clamp_runs(int runs);  // from the shipped utility image

namespace {

void AddGameLauncher(engine::GameObject* launcherObject) {
  int runs = orvane_utility_clamp_runs(engine::PlayerPrefs::GetInt("SampleGameRuns", 0) + 1);
  engine::PlayerPrefs::SetInt("SampleGameRuns", runs);
  const ObjectText args[] = {sample_model_greeting(), sample_hotfix_revision(), runs,
                             static_cast<const engine::Object*>(launcherObject)};
  TDebug::LogFormat("GameLauncher.AddGameLauncher: {0} (修订 {1}, 第 {2} 次启动, 对象 {3})", args);
}

}  // namespace

extern "C" bool gamecore_register_module(engine::ModuleRegistration& registration) {
  // The entry type is looked up in the assembly named "HotUpdate" by the reflection roads.
  registration.DefineAssembly("HotUpdate").DefineType("GameLauncher").AddMethod("AddGameLauncher", [](std::span<std::any> args) {
    AddGameLauncher(args.empty() ? nullptr : std::any_cast<engine::GameObject*>(args[0]));
    return std::any();
  });
  return true;
}

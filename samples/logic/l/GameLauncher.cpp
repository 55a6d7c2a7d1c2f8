// The sample game's entry: "GameLauncher"."AddGameLauncher" runs once the modules are loaded. It
// takes over the screen from the start-up loading window and stamps its frames.
#include <any>
#include <string>

#include "FirstScreen.h"
#include "SampleWatermark.h"
#include "core/log/TDebug.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/hotload/ModuleLoader.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

extern "C" const char* sample_model_greeting();
extern "C" int sample_hotfix_revision();
extern "C" int orvane_utility_clamp_runs(int runs);  // from the shipped utility image

namespace {

engine::Camera* MainCameraOrNew() {
  if (engine::Camera* camera = engine::Camera::main()) return camera;
  engine::GameObject* object = engine::GameObject::Create("Main Camera");
  object->SetTag("MainCamera");
  auto* camera = object->AddComponent<engine::Camera>();
  camera->backgroundColor = {0, 0, 0, 1};
  return camera;
}

// The start-up window stays up until the game's first screen is ready; closing it is ours.
void CloseLoadingWindow() {
  if (engine::GameObject* window = engine::GameObject::Find("FirstInitRoot")) {
    window->SetActive(false);  // off this frame already; the object goes at its end
    engine::Object::Destroy(window);
  }
}

void AddGameLauncher(engine::GameObject* launcherObject) {
  int runs = orvane_utility_clamp_runs(engine::PlayerPrefs::GetInt("SampleGameRuns", 0) + 1);
  engine::PlayerPrefs::SetInt("SampleGameRuns", runs);
  engine::Camera* camera = MainCameraOrNew();
  sample::AttachWatermark(*camera);
  sample::BuildFirstScreen(launcherObject, camera, sample_model_greeting());
  CloseLoadingWindow();
  const ObjectText args[] = {sample_model_greeting(), sample_hotfix_revision(), runs,
                             static_cast<const engine::Object*>(launcherObject)};
  TDebug::LogFormat("GameLauncher.AddGameLauncher: {0} (修订 {1}, 第 {2} 次启动, 对象 {3})", args);
}

}  // namespace

extern "C" bool gamecore_register_module(engine::ModuleRegistration& registration) {
  // The entry type is looked up in the assembly named "HotUpdate" by the reflection roads.
  registration.DefineAssembly("HotUpdate")
      .DefineType("GameLauncher")
      .AddMethod("AddGameLauncher", [](std::span<std::any> args) {
        AddGameLauncher(args.empty() ? nullptr : std::any_cast<engine::GameObject*>(args[0]));
        return std::any();
      });
  return true;
}

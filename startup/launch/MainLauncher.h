#pragma once
// The first code of the game: copies the module-key pieces, chooses the load mode and the log
// level, then hands over to the load-mode switch.
#include <string_view>

#include "core/platform/PlatformUtils.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "startup/launch/AssemblyType.h"

namespace engine {
class Assembly;
}  // namespace engine

class MainLauncher : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "MainLauncher"; }

  AssemblyType AssemblyTy = AssemblyType::None;  // editor-set; overwritten with the chosen mode
  static inline AssemblyType AssemTy = AssemblyType::None;

  void Awake() override { StartInit(); }
  void StartInit();

  static engine::GameObject* GetGameLauncherObj();
  static engine::GameObject* GetBridgeRootObj();
  // Calls "HotUpdate"."GameLauncher"."AddGameLauncher" with the "GameLauncher" object.
  static void ReflectionGameLauncher();
  // The same call without the log line; throws when the assembly, type or method is missing.
  static void InvokeGameLauncher(engine::GameObject* launcherObject);
  // "GameLauncher"."AddGameLauncher" of `assembly` with `launcherObject`; throws when the type or
  // method is missing.
  static void InvokeGameLauncher(const engine::Assembly& assembly, engine::GameObject* launcherObject);

  // The environment fixes the mode where it has one; elsewhere the editor-set mode holds.
  static AssemblyType ChooseMode(EnviormentType environment, AssemblyType editorMode);

  void VisitFields(engine::FieldVisitor& v) override { v.Field("AssemblyTy", AssemblyTy); }

 private:
  static void InitLogSetting();
};

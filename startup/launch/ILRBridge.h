#pragma once
// The bridge component of the hot-update loader's road, on the scene object "BridgeRoot":
// supplements the ahead-of-time images, deciphers and loads the modules, calls the entry.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/scene/MonoBehaviour.h"
#include "startup/modules/ModuleList.h"

namespace engine {
class Assembly;
class GameObject;
}  // namespace engine

class ILRBridge : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "ILRBridge"; }

  static inline bool Inited = false;
  static inline bool loadPdb = true;
  static inline bool isEncrypt = true;
  // The registered bridge; reads as null once its object is destroyed.
  static ILRBridge* Instance() { return instance_.get(); }

  // Registers this bridge and keeps its object across scene loads.
  void Init();
  // The module callback of this road.
  void InitILRDll(const ModuleList* list, const std::string& key);
  // The unencrypted road: the module shipped as "GameLogic.bytes" in the streaming assets.
  engine::Routine LoadHotFixAssembly();

  // A shipped ahead-of-time image; nothing when it cannot be read.
  static std::optional<ByteArray> ReadBytesFromStreamingAssets(const std::string& name);
  // Unscrambles an image of the iOS road in place and returns it.
  static ByteArray& ParseBytesAOT(ByteArray& bytes);
  // The last step of the reflection road.
  static void InitByReflect(const ByteArray* moduleBytes, const ByteArray* symbolBytes, const std::string& key);

  // The entry call on a new scene object "AppLauncher"; throws when the type or method is missing.
  static void CallEntry(const engine::Assembly& assembly);

  // The ahead-of-time images (".dll" names) this bridge supplements before loading: the build's
  // list unless a tool or test names others.
  const std::vector<std::string>& aotImageNames() const { return aotImageNames_; }
  void SetAotImageNames(std::vector<std::string> names) { aotImageNames_ = std::move(names); }

 private:
  engine::Routine LoadMetadataRoutine(ModuleList list);
  void FinishLoading(const ModuleList& list);

  std::vector<std::string> aotImageNames_ = BuildAotImageNames();
  static std::vector<std::string> BuildAotImageNames();

  static inline engine::Ptr<ILRBridge> instance_;
};

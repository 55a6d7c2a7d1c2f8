#pragma once
// The bridge component of the hot-update loader's road, on the scene object "BridgeRoot".
#include <string>
#include <string_view>

#include "engine/scene/MonoBehaviour.h"
#include "startup/ModuleList.h"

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

 private:
  static inline engine::Ptr<ILRBridge> instance_;
};

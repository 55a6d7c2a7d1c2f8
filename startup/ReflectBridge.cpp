#include "startup/ReflectBridge.h"

#include <stdexcept>

#include "core/Exceptions.h"
#include "core/StringFormat.h"
#include "engine/app/Debug.h"
#include "engine/hotload/ModuleLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "startup/AesEcb.h"
#include "startup/ILRBridge.h"
#include "startup/LoadDllHelper.h"

void ReflectBridge::Init() {
  auto* helper = gameObject()->AddComponent<LoadDllHelper>();
  helper->LoadDll([self = engine::Ptr<ReflectBridge>(this)](const ModuleList* list, const std::string& key) {
    if (!self) throw NullReferenceException("ReflectBridge.InitAssembly: the bridge is gone");
    self->InitAssembly(list, key);
  });
}

void ReflectBridge::InitAssembly(const ModuleList* list, const std::string& key) {
  engine::Debug::Log(StringFormat::Format("dByte is null : {0}", {list == nullptr}));
  if (!list) throw NullReferenceException("ReflectBridge.InitAssembly: no module list");
  engine::Debug::Log("InitA" + std::to_string(list->size()));
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto& [module, symbols] = (*list)[i];
    if (i + 1 == list->size()) {
      ILRBridge::InitByReflect(&module, nullptr, key);
    } else if (!module.empty()) {
      auto plain = AesEcb::Decrypt(module, key);
      if (!plain) throw std::runtime_error("加载模块失败: 模块无法解密");
      std::string error;
      if (!engine::ModuleLoader::Load(*plain, error)) throw std::runtime_error("加载模块失败: " + error);
    }
  }
}

ENGINE_REGISTER_COMPONENT(ReflectBridge);

#include "startup/launch/ReflectBridge.h"

#include <stdexcept>
#include <vector>

#include "core/log/StringFormat.h"
#include "core/util/Exceptions.h"
#include "engine/base/Debug.h"
#include "engine/hotload/ModuleLoader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "startup/launch/ILRBridge.h"
#include "startup/modules/AesEcb.h"
#include "startup/version/LoadDllHelper.h"

void ReflectBridge::Init() { gameObject()->AddComponent<LoadDllHelper>()->LoadDll(&ReflectBridge::InitAssembly); }

void ReflectBridge::InitAssembly(const ModuleList* list, const std::string& key) {
  engine::Debug::Log(StringFormat::Format("dByte is null : {0}", {list == nullptr}));
  if (!list) throw NullReferenceException("ReflectBridge.InitAssembly: no module list");
  engine::Debug::Log("InitA" + std::to_string(list->size()));
  if (list->empty()) throw std::runtime_error("没有可加载的模块");
  // The modules before the last are all deciphered first, so a key that fails leaves none of
  // them loaded.
  std::vector<ByteArray> plain;
  for (std::size_t i = 0; i + 1 < list->size(); ++i) {
    const ByteArray& module = (*list)[i].first;
    if (module.empty()) continue;
    auto bytes = AesEcb::Decrypt(module, key);
    if (!bytes) throw std::runtime_error("加载模块失败: 模块无法解密");
    plain.push_back(std::move(*bytes));
  }
  for (const ByteArray& module : plain) {
    const auto loaded = engine::ModuleLoader::Load(module);
    if (!loaded) throw std::runtime_error("加载模块失败: " + loaded.error());
  }
  ILRBridge::InitByReflect(&list->back().first, nullptr, key);
}

ENGINE_REGISTER_COMPONENT(ReflectBridge);

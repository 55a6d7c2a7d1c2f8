#include "startup/LoadDllHelper.h"

#include <exception>
#include <filesystem>

#include "core/FileBaseUtils.h"
#include "core/ObjectText.h"
#include "core/TDebug.h"
#include "engine/app/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "startup/ModuleKeyConstants.h"
#include "startup/SceneEnKeyHelper.h"
#include "startup/VersionDocument.h"
#include "startup/Window_PureLoadBar.h"

LoadDllHelper::LoadDllHelper() {
  RegisterMethod("StartCheckLogicCor", [this] { StartCheckLogicCor(); });
}

void LoadDllHelper::LoadDll(ModuleCallback callback) {
  LoadDllCallBack = std::move(callback);
  engine::Debug::Log("获取信息1");
  StartCheckLogicCor();
}

void LoadDllHelper::StartCheckLogicCor() { CheckLogicVersion().Forget(); }

void LoadDllHelper::DelayInvoke_StartCheckLogicCor() { Invoke("StartCheckLogicCor", 0.2f); }

bool LoadDllHelper::CheckHotFixDllIsExist(float version) const {
  const std::string folder = FloatToText(version);
  for (const std::string& name : HotFixDlls) {
    const std::string path = FileBaseUtils::PersistentReadPath(FileBaseUtils::GameLogicPath, folder + "/" + name);
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
  }
  return true;
}

Window_PureLoadBar* LoadDllHelper::Window() {
  Window_PureLoadBar* window = Window_PureLoadBar::GetOrCreate();
  if (!window) TDebug::LogError("LoadDllHelper: the loading window could not be created");
  return window;
}

void LoadDllHelper::FailWith(const std::string& text, const std::string& message) {
  Window_PureLoadBar* window = Window();
  if (!window) return;
  window->Fresh(0, text);
  window->ShowMessage_OnlyOk(message, [self = engine::Ptr<LoadDllHelper>(this)] {
    if (self) self->DelayInvoke_StartCheckLogicCor();
  });
}

std::u16string LoadDllHelper::GetDllEnKey(int length) {
  using namespace module_key;
  std::u16string client;
  try {
    client = SceneEnKeyHelper::GetClientEnKey();
  } catch (const std::exception& e) {
    TDebug::LogError(std::string("模块密钥生成失败: ") + e.what());
    return {};
  }
  if (length < 0 || client.size() < static_cast<std::size_t>(length)) {
    TDebug::LogError("模块密钥生成失败: 基础文本长度 " + std::to_string(client.size()) + " 小于所需长度 " +
                     std::to_string(length));
    return {};
  }
  std::u16string key;
  key.reserve(static_cast<std::size_t>(length));
  const auto alphabetLength = static_cast<std::int32_t>(kAlphabet.size());
  for (std::size_t i = 0; i < static_cast<std::size_t>(length); ++i) {
    const std::int32_t c = client[i];
    const std::int32_t d = c | (((c ^ N1) + N2) & ((c % N3) + N4) & ((c % N5) + N6));
    key.push_back(kAlphabet[static_cast<std::size_t>((d + d % N7) % alphabetLength)]);
  }
  return key;
}

ENGINE_REGISTER_COMPONENT(LoadDllHelper);

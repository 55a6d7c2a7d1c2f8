#include "startup/version/LoadDllHelper.h"

#include <exception>
#include <filesystem>

#include "core/files/FileBaseUtils.h"
#include "core/log/ObjectText.h"
#include "core/log/StringFormat.h"
#include "core/log/TDebug.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/base/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "startup/modules/ModuleKeyDerivation.h"
#include "startup/modules/SceneEnKeyHelper.h"
#include "startup/window/Window_PureLoadBar.h"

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
    const std::string path = FileBaseUtils::PersistentReadPath(FileBaseUtils::GameLogicPath,
                                                               StringFormat::Format("{0}/{1}", {folder, name}));
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
  }
  return true;
}

void LoadDllHelper::FailWith(const std::string& text, std::string_view message) {
  if (!window_) window_ = Window_PureLoadBar::GetOrCreate();
  if (!window_) {
    TDebug::LogError("LoadDllHelper: 没有加载窗口, 无法显示: " + text);
    return;
  }
  window_->Fresh(0, text);
  window_->ShowMessage_OnlyOk(std::string(message), [self = engine::Ptr<LoadDllHelper>(this)] {
    if (self) self->DelayInvoke_StartCheckLogicCor();
  });
}

void LoadDllHelper::HandOver(float version) {
  const std::string folder = FloatToText(version);
  ModuleList list;
  if (installedModules_ && installedVersion_ == version) {
    list = std::move(*installedModules_);
  } else {
    list.reserve(HotFixDlls.size());
    for (const std::string& name : HotFixDlls) {
      auto bytes = FileBaseUtils::SyncReadStreamFile(FileBaseUtils::PersistentReadPath(
          FileBaseUtils::GameLogicPath, StringFormat::Format("{0}/{1}", {folder, name})));
      list.emplace_back(bytes ? std::move(*bytes) : ByteArray{}, ByteArray{});
    }
  }
  installedModules_.reset();
  // The window is taken before the callback: on the reflection road the entry runs inside it.
  engine::Ptr<Window_PureLoadBar> window = window_;
  handedOverBy_ = this;
  handedOverVersion_ = version;
  if (LoadDllCallBack) LoadDllCallBack(&list, "");
  engine::PlayerPrefs::SetFloat("LogicVersion", version);
  if (window) engine::Object::Destroy(window->gameObject());
}

void LoadDllHelper::ReportDamagedInstall(const std::string& reason) {
  LoadDllHelper* helper = handedOverBy_.get();
  if (!helper) return;
  handedOverBy_ = nullptr;
  const std::string folder =
      FileBaseUtils::PersistentReadPath(FileBaseUtils::GameLogicPath, FloatToText(handedOverVersion_));
  TDebug::LogError("模块已损坏, 删除 " + FloatToText(handedOverVersion_) + " 后重新获取: " + reason);
  if (!folder.empty()) FileBaseUtils::DeleteDirectory(folder);
  helper->FailWith(reason, kDamagedPackageText);
}

std::u16string LoadDllHelper::GetDllEnKey(int length) {
  std::u16string client;
  try {
    client = SceneEnKeyHelper::GetClientEnKey();
  } catch (const std::exception& e) {
    TDebug::LogError(std::string("模块密钥生成失败: ") + e.what());
    return {};
  }
  auto key = module_key::DllKey(client, length);
  if (!key) {
    TDebug::LogError("模块密钥生成失败: 基础文本长度 " + std::to_string(client.size()) + " 小于所需长度 " +
                     std::to_string(length));
    return {};
  }
  return std::move(*key);
}

ENGINE_REGISTER_COMPONENT(LoadDllHelper);

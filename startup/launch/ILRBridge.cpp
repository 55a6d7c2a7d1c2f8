#include "startup/launch/ILRBridge.h"

#include <stdexcept>

#include "core/files/FileBaseUtils.h"
#include "core/log/StringFormat.h"
#include "core/log/TDebug.h"
#include "core/platform/PlatformUtils.h"
#include "engine/app/Application.h"
#include "engine/base/Debug.h"
#include "engine/hotload/ModuleLoader.h"
#include "engine/net/WebLoader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "startup/launch/MainLauncher.h"
#include "startup/modules/AesEcb.h"
#include "startup/modules/AotImageList.h"
#include "startup/modules/AotImageScramble.h"
#include "startup/modules/EnTUtils.h"
#include "startup/version/LoadDllHelper.h"
#include "startup/window/Window_PureLoadBar.h"

namespace {

engine::Assembly& LoadModule(std::span<const std::uint8_t> bytes) {
  const engine::Result<engine::Assembly*> assembly = engine::ModuleLoader::Load(bytes);
  if (!assembly) throw std::runtime_error("加载模块失败: " + assembly.error());
  return **assembly;
}

std::string ImageFileName(std::string_view dllName) {
  std::string name(dllName);
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".dll") == 0) name.replace(name.size() - 4, 4, ".bytes");
  return name;
}

}  // namespace

void ILRBridge::Init() {
  instance_ = engine::Ptr<ILRBridge>(this);
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void ILRBridge::InitILRDll(const ModuleList* list, const std::string&) {
  engine::Debug::Log("InitILR");
  if (!list) {
    engine::Debug::Log("为空，直接使用项目中的代码");
    TDebug::Log("没有dll==null && pdb==null，直接使用项目中的代码");
    MainLauncher::ReflectionGameLauncher();
    return;
  }
  StartCoroutine(LoadMetadataRoutine(*list));
}

std::vector<std::string> ILRBridge::BuildAotImageNames() {
  const auto& names = AotImageNames();
  return {names.begin(), names.end()};
}

engine::Routine ILRBridge::LoadMetadataRoutine(ModuleList list) {
  co_await engine::NextFrame{};
  engine::Ptr<Window_PureLoadBar> window = Window_PureLoadBar::GetOrCreate();
  const engine::ImageMode mode = engine::ImageMode::SuperSet;
  // A copy: the names stay fixed for this run even if the bridge's list is changed meanwhile.
  const std::vector<std::string> names = aotImageNames_;
  const float count = static_cast<float>(names.size());
  int index = 0;
  for (const std::string& dllName : names) {
    const std::string fileName = ImageFileName(dllName);
    auto stop = [&](const std::string& reason) {
      if (window)
        window->Fresh(static_cast<float>(index) / count, StringFormat::Format("加载游戏环境数据错误{0}..", {fileName}));
      throw std::runtime_error("加载游戏环境数据错误" + fileName + ": " + reason);
    };
    auto image = ReadBytesFromStreamingAssets(fileName);
    if (!image) stop("the image cannot be read");
    const engine::MetadataResult result = engine::ModuleLoader::SupplementMetadata(*image, mode);
    TDebug::Log(StringFormat::Format("LoadMetadataForAOTAssembly:{0}. mode:{1} ret:{2}",
                                     {fileName, "SuperSet", engine::MetadataResultName(result)}));
    // Here an image is code the modules link against: one that did not load would only make the
    // module load fail later, with a less telling message.
    if (result != engine::MetadataResult::OK) stop(engine::MetadataResultName(result));
    if (window) window->Fresh(static_cast<float>(index) / count, "正在加载游戏环境数据..");
    ++index;
    co_await engine::NextFrame{};
  }
  FinishLoading(list);
}

void ILRBridge::FinishLoading(const ModuleList& list) {
  TDebug::Log("初始appdomain");
  if (list.empty()) throw std::runtime_error("没有可加载的模块");
  engine::Assembly* last = nullptr;
  if (isEncrypt) {
    std::u16string key = LoadDllHelper::GetDllEnKey(16);
    if (key.empty()) throw std::runtime_error("模块密钥不可用");
    // Every module is deciphered and authenticated before the first one is mapped, so a wrong
    // key or one damaged module leaves nothing of the set loaded.
    std::vector<ByteArray> plain;
    plain.reserve(list.size());
    try {
      for (const auto& [module, symbols] : list) plain.push_back(EnTUtils::DecryptBytes(module, key));
    } catch (const std::exception& e) {
      // Modules on disk that do not authenticate are a damaged install, which is repaired.
      LoadDllHelper::ReportDamagedInstall(e.what());
      throw;
    }
    for (const ByteArray& module : plain) last = &LoadModule(module);
    TDebug::LogFormat("木有pdb的初始化", std::span<const ObjectText>());
  } else {
    for (const auto& [module, symbols] : list) last = &LoadModule(module);
  }
  CallEntry(*last);
  TDebug::Log("appdomain初始完成");
}

void ILRBridge::CallEntry(const engine::Assembly& assembly) {
  MainLauncher::InvokeGameLauncher(assembly, engine::GameObject::Create("AppLauncher"));
}

engine::Routine ILRBridge::LoadHotFixAssembly() {
  auto load = engine::WebLoad::Start(engine::Application::streamingAssetsPath() + "/GameLogic.bytes");
  TDebug::Log("WWW加载Streaming目录的代码");
  while (!load->isDone()) co_await engine::NextFrame{};
  if (!load->error().empty()) engine::Debug::LogError(load->error());
  ModuleList list{{load->bytes(), {}}};
  engine::Debug::Log("打点标记5");
  InitILRDll(&list, "");
}

std::optional<ByteArray> ILRBridge::ReadBytesFromStreamingAssets(const std::string& name) {
  if (PlatformUtils::EnviormentTy() == EnviormentType::iOS) {
    auto bytes = FileBaseUtils::SyncReadStreamFile(FileBaseUtils::StreamingAssetsPathReadPath("/MerrowAotDll/", name));
    if (bytes) ParseBytesAOT(*bytes);
    return bytes;
  }
  return FileBaseUtils::SyncReadStreamFile(FileBaseUtils::StreamingAssetsPathReadPath("/AOTAssembly/", name));
}

ByteArray& ILRBridge::ParseBytesAOT(ByteArray& bytes) {
  ToggleAotScramble(bytes);
  return bytes;
}

void ILRBridge::InitByReflect(const ByteArray* moduleBytes, const ByteArray*, const std::string& key) {
  const engine::Assembly* assembly = nullptr;
  if (moduleBytes && !moduleBytes->empty()) {
    engine::Debug::Log("InitAs" + std::to_string(moduleBytes->size()));
    auto plain = AesEcb::Decrypt(*moduleBytes, key);
    if (!plain) throw std::runtime_error("加载模块失败: 模块无法解密");
    assembly = &LoadModule(*plain);
  } else {
    assembly = engine::AppDomain::Find(engine::kDefaultScriptAssemblyName);
    if (!assembly) throw std::runtime_error("没有默认脚本程序集 " + std::string(engine::kDefaultScriptAssemblyName));
  }
  CallEntry(*assembly);
}

ENGINE_REGISTER_COMPONENT(ILRBridge);

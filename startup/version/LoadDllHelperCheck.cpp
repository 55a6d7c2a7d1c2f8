// One run of the logic-version check: local settings, the version documents, the archive
// download and the choice of the version that is handed over.
#include <nlohmann/json.hpp>

#include <stdexcept>

#include "core/files/FileBaseUtils.h"
#include "core/log/ObjectText.h"
#include "core/log/StringFormat.h"
#include "core/log/TDebug.h"
#include "core/net/HttpRequestUtils.h"
#include "core/platform/PlatformUtils.h"
#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/base/Debug.h"
#include "engine/net/Url.h"
#include "startup/version/ArchiveSeal.h"
#include "startup/version/LoadDllHelper.h"
#include "startup/version/ServerInfoKestrin.h"
#include "startup/version/VersionCheckSettings.h"
#include "startup/version/VersionDocument.h"
#include "startup/version/VersionText.h"
#include "startup/window/Window_PureLoadBar.h"

namespace {

using nlohmann::json;

constexpr int kRetryCount = 3;
constexpr int kRetryDelayMs = 500;
constexpr int kTimeoutSeconds = 10;

// A packaging error: the run ends with this in the engine's log, no dialog and no retry.
[[noreturn]] void PackageError(const std::string& what) { throw std::runtime_error("版本检查中止: " + what); }

json ParseObject(const std::string& text, std::string_view source) {
  json value = json::parse(text, nullptr, false);
  if (value.is_discarded() || !value.is_object()) PackageError(std::string(source) + " 不是 JSON 对象");
  return value;
}

std::string RequiredText(const json& object, const char* key, std::string_view source) {
  auto it = object.find(key);
  if (it == object.end()) PackageError(std::string(source) + " 缺少 \"" + key + "\"");
  auto text = JsonTextForm(*it);
  if (!text) PackageError(std::string(source) + " 的 \"" + key + "\" 不是文本或数字");
  return *text;
}

// Where the version service keeps what it publishes for one app version and channel.
std::string VersionUrl(const std::string& host, const std::string& appVersion, const std::string& channel) {
  return StringFormat::Format("http://{0}/{1}/{2}/{3}",
                              {host, PlatformTypeName(PlatformUtils::PlatformTy()),
                               engine::EscapePathSegment(appVersion), engine::EscapePathSegment(channel)});
}

std::string ModuleFolder(float version) {
  return FileBaseUtils::PersistentReadPath(FileBaseUtils::GameLogicPath, FloatToText(version));
}

}  // namespace

engine::Task<LoadDllHelper::Fetched> LoadDllHelper::Fetch(std::string url) {
  auto scope = co_await HttpRequestUtils::Get(std::move(url), kRetryCount, kRetryDelayMs, true, kTimeoutSeconds);
  Fetched fetched;
  engine::HttpRequest* request = scope ? scope->Request() : nullptr;
  if (!request) {
    fetched.error = "请求未能创建";
  } else if (!request->succeeded()) {
    fetched.error = request->error();
  } else {
    const auto body = request->downloadedBytes();
    fetched.bytes.assign(body.begin(), body.end());
    fetched.ok = true;
  }
  if (scope) scope->Dispose();
  co_return fetched;
}

engine::Task<std::optional<VersionDocument>> LoadDllHelper::GetDocument(std::string url,
                                                                        std::string_view failurePrefix) {
  engine::Ptr<LoadDllHelper> self(this);
  Fetched fetched = co_await Fetch(std::move(url));
  if (!self) co_return std::nullopt;
  std::optional<VersionDocument> document;
  // A document that does not decipher or read came from the network as much as a refused
  // connection did: the same message, and OK tries again.
  if (fetched.ok) {
    auto read = VersionDocument::FromBody(fetched.bytes);
    if (read) {
      document = std::move(read).value();
    } else {
      fetched.error = read.error();
    }
  }
  if (!document) {
    engine::Debug::Log("网络错误" + fetched.error);
    FailWith(std::string(failurePrefix) + fetched.error, kRetryText);
  }
  co_return document;
}

engine::Task<bool> LoadDllHelper::DownloadArchive(std::string url, const VersionDocument& document) {
  engine::Ptr<LoadDllHelper> self(this);
  TDebug::Log("load data form:" + url);
  Fetched fetched = co_await Fetch(std::move(url));
  if (!self) co_return false;
  if (fetched.ok) {
    // Downloaded code is checked before anything of it reaches the disk.
    const std::string version = FloatToText(document.logicVersion);
    if (!document.seal) {
      fetched.ok = false;
      fetched.error = "版本信息没有模块包签名";
    } else if (const engine::Status verified =
                   document.seal->Verify(fetched.bytes, version, VersionCheckSettings::Current().archivePublicKey);
               !verified) {
      fetched.ok = false;
      fetched.error = verified.error();
    }
  }
  if (fetched.ok) {
    try {
      FileBaseUtils::UnGzipDirectoryFile(fetched.bytes, ModuleFolder(document.logicVersion));
    } catch (const std::exception& e) {
      fetched.ok = false;
      fetched.error = e.what();
    }
  }
  if (!fetched.ok) {
    const std::string text = "获取游戏信息失败，请检查网络并重进游戏:" + fetched.error;
    FailWith(text, text);
    TDebug::LogError(text);
  }
  co_return fetched.ok;
}

bool LoadDllHelper::UnpackShippedArchive(float version) {
  auto shipped = FileBaseUtils::SyncReadStreamFile(FileBaseUtils::HotfixDllPathFromSteamingAsset("ll.lib"));
  if (shipped) {
    try {
      FileBaseUtils::UnGzipDirectoryFile(*shipped, ModuleFolder(version));
      TDebug::Log("从steamAssets中加载dll");
      return true;
    } catch (const std::exception& e) {
      // A shipped archive that does not unpack is as damaged as a missing one.
      TDebug::LogError(std::string("ll.lib 无法解压: ") + e.what());
    }
  }
  if (!window_) window_ = Window_PureLoadBar::GetOrCreate();
  if (window_) window_->ShowMessage_OnlyOk(std::string(kDamagedPackageText), [] { engine::Application::Quit(); });
  return false;
}

engine::Task<void> LoadDllHelper::CheckLogicVersion() {
  engine::Ptr<LoadDllHelper> self(this);
  engine::Debug::Log("获取信息2");
  window_ = Window_PureLoadBar::GetOrCreate();

  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    FailWith(std::string(kNoNetworkText), kNoNetworkText);
    co_return;
  }

  // Channel settings.
  std::string channelText;
  if (PlatformUtils::EnviormentTy() == EnviormentType::WeiXin) {
    const std::string path = FileBaseUtils::StreamingAssetsPathReadPath("/", "AppChannelSetting.cfg");
    TDebug::Log("===> 请求目标url：" + path);
    Fetched fetched = co_await Fetch(path);
    if (!self) co_return;
    if (!fetched.ok) {
      engine::Debug::Log("网络错误" + fetched.error);
      FailWith("获取游戏信息失败2:" + fetched.error, kRetryText);
      co_return;
    }
    AppChannelSettingStr.assign(fetched.bytes.begin(), fetched.bytes.end());
    channelText = AppChannelSettingStr;
  } else {
    auto text = FileBaseUtils::StreamingAssetsPathReadString_UTF8("/", "AppChannelSetting.cfg");
    if (!text) PackageError("AppChannelSetting.cfg 无法读取");
    channelText = std::move(*text);
  }
  const std::string channelGroup =
      RequiredText(ParseObject(channelText, "AppChannelSetting.cfg"), "ChannelGroup", "AppChannelSetting.cfg");

  // App settings.
  const std::string platform = PlatformTypeName(PlatformUtils::PlatformTy());
  auto settingsAsset = FileBaseUtils::LoadResourceFile(StringFormat::Format("Data/{0}", {platform}), "AppSetting");
  if (PlatformUtils::EnviormentTy() == EnviormentType::Android) {
    TDebug::Log("Android平台编译的代码!!!!");
  } else {
    TDebug::LogFormat("IOS PC 平台编译的代码!!!!", std::span<const ObjectText>());
  }
  if (!settingsAsset) PackageError("资源 Data/" + platform + "/AppSetting 不存在");
  const json settings = ParseObject(settingsAsset->text(), "AppSetting");
  const auto localVersion = ParseVersionFloat(RequiredText(settings, "LogicVersion", "AppSetting"));
  if (!localVersion) PackageError("AppSetting 的 \"LogicVersion\" 不是版本数字");
  std::string appVersion = RequiredText(settings, "Version", "AppSetting");
  const std::string host = RequiredText(settings, "AppHost", "AppSetting");
  if (engine::PlayerPrefs::HasKey("AppVersionForDll")) appVersion = engine::PlayerPrefs::GetString("AppVersionForDll");

  // First document.
  const std::string channel = PlatformUtils::GetAppInfoChannel(channelGroup);
  auto first = co_await GetDocument(VersionUrl(host, appVersion, channel) + "/AppInfo.html", "获取游戏信息失败1:");
  if (!self || !first) co_return;
  OriginAppInfo = first->text;
  std::string jumpVersion = appVersion;

  // Version jump.
  if (first->hasVerJump) {
    ServerInfoKestrin::VerJump = first->verJump;
    if (auto it = ServerInfoKestrin::VerJump.find(appVersion); it != ServerInfoKestrin::VerJump.end()) {
      jumpVersion = it->second;
    }
  }
  std::optional<VersionDocument> chosen;
  if (jumpVersion != appVersion) {
    // The jump version's own document: it names the logic version and seals the archive that
    // lies beside it.
    chosen = co_await GetDocument(VersionUrl(host, jumpVersion, channel) + "/AppInfo.html", "获取游戏信息失败3:");
    if (!self || !chosen) co_return;
    FileBaseUtils::gameLogicName = chosen->text;
    IsJumpVersion = true;
  } else {
    FileBaseUtils::gameLogicName = OriginAppInfo;
    chosen = std::move(first);
  }

  // Newest version.
  const float local = *localVersion;
  const float newest = chosen->logicVersion;
  const bool exists = CheckHotFixDllIsExist(newest);
  TDebug::Log(StringFormat::Format("local:{0}|newest:{1}|isExsit:{2}", {local, newest, exists}));

  if (newest > local && !exists) {
    FileBaseUtils::DeleteDirectory(FileBaseUtils::PersistentReadPath(FileBaseUtils::GameLogicPath, ""));
    const bool unpacked = co_await DownloadArchive(VersionUrl(host, jumpVersion, channel) + "/ll.lib", *chosen);
    if (!self || !unpacked) co_return;
  }

  float version = local;
  if (newest > local) {
    version = newest;
  } else if (!CheckHotFixDllIsExist(local) && !UnpackShippedArchive(local)) {
    co_return;
  }
  HandOver(version);
}

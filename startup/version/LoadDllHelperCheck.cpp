// One run of the logic-version check: local settings, the version documents, the archive
// download and the choice of the version that is handed over.
#include <nlohmann/json.hpp>

#include <charconv>
#include <filesystem>
#include <memory>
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
#include "engine/loop/Task.h"
#include "engine/net/Url.h"
#include "startup/version/ArchiveInstall.h"
#include "startup/version/ArchiveSeal.h"
#include "startup/version/LoadDllHelper.h"
#include "startup/version/ServerInfoKestrin.h"
#include "startup/version/StreamingSha256.h"
#include "startup/version/VersionCheckSettings.h"
#include "startup/version/VersionDocument.h"
#include "startup/version/VersionText.h"
#include "startup/window/Window_PureLoadBar.h"

namespace {

using nlohmann::json;

constexpr int kRetryCount = 3;
constexpr int kRetryDelayMs = 500;
constexpr int kTimeoutSeconds = 10;
// A version document is a few hundred bytes; nothing near this is ever published.
constexpr std::uint64_t kDocumentMaxBytes = 1 << 20;
// The archive download fails when no byte arrives for this long.
constexpr int kArchiveStallSeconds = 10;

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

// The preference that keeps the newest publication accepted from one document location.
std::string PublicationKey(const std::string& appVersion, const std::string& channel) {
  return "VersionPublication/" + engine::EscapePathSegment(appVersion) + "/" + engine::EscapePathSegment(channel);
}

// The SHA-256 of the archive as it arrives; `whole` while it covers the staged file from its start.
struct StagedHash {
  StreamingSha256 hash;
  bool whole = false;
};

// The loading window's bar follows the install's step.
void ShowInstallStep(Window_PureLoadBar& window, const ArchiveInstall& install) {
  switch (install.step()) {
    case ArchiveInstall::Step::Verify:
      window.Fresh(install.stepProgress(), "正在校验游戏数据..");
      break;
    case ArchiveInstall::Step::Unpack:
      window.Fresh(install.stepProgress(), "正在解压游戏数据..");
      break;
    case ArchiveInstall::Step::Done:
      break;
  }
}

// Holds until the install is done or the check's component is gone; the bar follows meanwhile.
// Made outside the coroutine, so the condition is never a temporary of a co_await expression.
engine::WaitUntilAsync InstallFinished(std::shared_ptr<const ArchiveInstall> install, engine::Ptr<LoadDllHelper> self,
                                       engine::Ptr<Window_PureLoadBar> window) {
  return engine::WaitUntilAsync([install = std::move(install), self = std::move(self), window = std::move(window)] {
    if (window && self) ShowInstallStep(*window, *install);
    return install->isDone() || !self;
  });
}

std::string ModuleFolder(float version) {
  return FileBaseUtils::PersistentReadPath(FileBaseUtils::GameLogicPath, FloatToText(version));
}

}  // namespace

std::string LoadDllHelper::StagedArchivePath(float version) {
  return (std::filesystem::path(engine::Application::persistentDataPath()) /
          (".ll.lib-" + FloatToText(version) + ".part"))
      .string();
}

void LoadDllHelper::RemoveOtherVersions(float version) {
  const std::filesystem::path root = FileBaseUtils::PersistentReadPath(FileBaseUtils::GameLogicPath, "");
  const std::string keep = FloatToText(version);
  std::error_code ec;
  std::vector<std::filesystem::path> others;
  for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
    if (entry.path().filename() != keep) others.push_back(entry.path());
  }
  for (const auto& path : others) {
    std::filesystem::remove_all(path, ec);
    if (ec) TDebug::LogWarning("旧版本无法删除: " + path.string() + ": " + ec.message());
  }
}

engine::Task<LoadDllHelper::Fetched> LoadDllHelper::Fetch(std::string url) {
  engine::HttpGetOptions options;
  options.timeoutSeconds = kTimeoutSeconds;
  options.maxBodyBytes = kDocumentMaxBytes;
  auto scope = co_await HttpRequestUtils::Get(std::move(url), kRetryCount, kRetryDelayMs, true, std::move(options));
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

engine::Task<std::optional<VersionDocument>> LoadDllHelper::GetDocument(std::string url, std::string_view failurePrefix,
                                                                        std::string publicationKey) {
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
  // An older document served again would pin the player to an old version: only the newest
  // publication seen from this location, or a newer one, is accepted.
  if (document) {
    if (const engine::Status signed_ = document->VerifySignature(VersionCheckSettings::Current().archivePublicKey);
        !signed_) {
      fetched.error = signed_.error();
      document.reset();
    }
  }
  if (document) {
    const std::string accepted = engine::PlayerPrefs::GetString(publicationKey, "0");
    std::uint64_t newest = 0;
    std::from_chars(accepted.data(), accepted.data() + accepted.size(), newest);
    if (document->publication < newest) {
      fetched.error =
          "版本信息已过期 (发布 " + std::to_string(document->publication) + " 早于 " + std::to_string(newest) + ")";
      document.reset();
    } else if (document->publication > newest) {
      engine::PlayerPrefs::SetString(publicationKey, std::to_string(document->publication));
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
  const VersionCheckSettings& settings = VersionCheckSettings::Current();
  const std::string staged = StagedArchivePath(document.logicVersion);
  // The archive goes to a staging file and is hashed as it arrives. A retry resumes from what is
  // staged; the install then hashes the whole file on its worker, so no frame waits for it.
  auto staging = std::make_shared<StagedHash>();
  engine::HttpGetOptions options;
  options.timeoutSeconds = settings.archiveTotalSeconds;
  options.stallSeconds = kArchiveStallSeconds;
  options.maxBodyBytes = settings.archiveMaxBytes;
  options.bodyFile = staged;
  options.resume = true;
  options.onBody = [staging](std::uint64_t offset, std::span<const std::uint8_t> piece) {
    if (piece.empty()) {
      staging->hash.Reset();
      staging->whole = offset == 0;
    } else if (staging->whole) {
      staging->hash.Update(piece);
    }
  };
  auto scope = co_await HttpRequestUtils::Get(std::move(url), kRetryCount, kRetryDelayMs, true, std::move(options));
  if (!self) co_return false;
  engine::HttpRequest* request = scope ? scope->Request() : nullptr;
  Fetched fetched;
  if (!request) {
    fetched.error = "请求未能创建";
  } else if (!request->succeeded()) {
    fetched.error = request->error();
  } else {
    fetched.ok = true;
  }
  if (scope) scope->Dispose();
  const bool downloaded = fetched.ok;
  if (fetched.ok && !document.seal) {
    fetched.ok = false;
    fetched.error = "版本信息没有模块包签名";
  }
  if (fetched.ok) {
    // Downloaded code is checked before anything of it is unpacked; both run on a worker while
    // the loading window shows the step.
    ArchiveInstall::Job job;
    job.stagedPath = staged;
    job.moduleFolder = ModuleFolder(document.logicVersion);
    job.version = FloatToText(document.logicVersion);
    job.seal = *document.seal;
    job.publicKey = settings.archivePublicKey;
    if (staging->whole) job.streamedDigest = staging->hash.HexDigest();
    job.moduleNames = HotFixDlls;
    auto install = std::make_shared<ArchiveInstall>(std::move(job));
    co_await InstallFinished(install, self, window_);
    if (!self) co_return false;
    if (install->succeeded()) {
      installedModules_ = install->TakeModules();
      installedVersion_ = document.logicVersion;
    } else {
      fetched.ok = false;
      fetched.error = install->error();
    }
  }
  if (downloaded && !document.seal) {
    // A complete file that failed is never resumed from (the install removes the ones it takes).
    std::error_code ec;
    std::filesystem::remove(staged, ec);
  }
  if (!fetched.ok) {
    const std::string text = "获取游戏信息失败，请检查网络并重进游戏:" + fetched.error;
    FailWith(text, text);
    TDebug::LogError(text);
  }
  co_return fetched.ok;
}

bool LoadDllHelper::UnpackShippedArchive(float version) {
  const std::string path = FileBaseUtils::HotfixDllPathFromSteamingAsset("ll.lib");
  auto shipped = FileBaseUtils::SyncReadStreamFile(path);
  if (!shipped) TDebug::LogError("游戏包中没有可用的模块包: " + path);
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
  auto first = co_await GetDocument(VersionUrl(host, appVersion, channel) + "/AppInfo.html",
                                    "获取游戏信息失败1:", PublicationKey(appVersion, channel));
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
    chosen = co_await GetDocument(VersionUrl(host, jumpVersion, channel) + "/AppInfo.html",
                                  "获取游戏信息失败3:", PublicationKey(jumpVersion, channel));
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
    // The installed version stays until the new one is verified and unpacked into place.
    const bool unpacked = co_await DownloadArchive(VersionUrl(host, jumpVersion, channel) + "/ll.lib", *chosen);
    if (!self || !unpacked) co_return;
    RemoveOtherVersions(newest);
  }

  float version = local;
  if (newest > local) {
    version = newest;
  } else if (!CheckHotFixDllIsExist(local) && !UnpackShippedArchive(local)) {
    co_return;
  }
  HandOver(version);
}

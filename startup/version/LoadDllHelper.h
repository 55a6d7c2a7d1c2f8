#pragma once
// Finds out which logic version to run, downloads, verifies and unpacks a newer module archive
// when the version service offers one, and hands the modules of the chosen version to the
// loader's callback. Progress and failures go to the loading window.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Task.h"
#include "engine/scene/MonoBehaviour.h"
#include "startup/modules/ModuleList.h"

class Window_PureLoadBar;
struct VersionDocument;

class LoadDllHelper : public engine::MonoBehaviour {
 public:
  LoadDllHelper();
  std::string_view TypeName() const override { return "LoadDllHelper"; }

  static inline std::string gameLogicName = "l";
  static inline bool IsJumpVersion = false;
  static inline std::string OriginAppInfo;
  static inline std::string FinalAppInfo;
  static inline std::string AppChannelSettingStr = R"({"ChannelGroup":3})";

  // Stores the callback and starts one run of the check.
  void LoadDll(ModuleCallback callback);
  // Starts one run with the stored callback.
  void StartCheckLogicCor();
  // StartCheckLogicCor after 0.2 s of game time: the OK action of every retry message.
  void DelayInvoke_StartCheckLogicCor();

  // The first `length` characters of the remapped client key. Empty, with an error logged, when
  // the key pieces are missing or the base text is shorter than `length`: callers treat an empty
  // key as a failure. The key itself is never logged.
  static std::u16string GetDllEnKey(int length);

  // The modules handed over did not decipher or authenticate: the installed version is damaged.
  // Removes its folder and shows the damaged-package message, whose OK checks again (and so
  // downloads or unpacks that version anew). Does nothing when no hand-over is known.
  static void ReportDamagedInstall(const std::string& reason);

  // The retry text of the failure messages.
  static constexpr std::string_view kRetryText =
      "获取游戏信息失败,请检查网络或稍后重试（若检测网络正常后仍多次失败，请联系官方或等一段时间再重试）";
  static constexpr std::string_view kNoNetworkText = "网络未连接,请检查网络后重试";
  static constexpr std::string_view kDamagedPackageText = "游戏包破损，请重新安装";

 private:
  // One GET through the retrying client: the body, or the error text of the failure.
  struct Fetched {
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    std::string error;
  };
  static engine::Task<Fetched> Fetch(std::string url);
  // Where the archive of `version` is staged while it downloads (resumed from by retries).
  static std::string StagedArchivePath(float version);
  // Removes every version folder (and leftover) beside `version`'s.
  static void RemoveOtherVersions(float version);

  engine::Task<void> CheckLogicVersion();
  // GETs a version document and reads it; a body that does not decipher or read counts as a
  // failed GET. Nothing after a failure, which has been shown with `failurePrefix`.
  // A document must be signed, and not older than the newest accepted from its location
  // (`publicationKey`, a preference that keeps that number).
  engine::Task<std::optional<VersionDocument>> GetDocument(std::string url, std::string_view failurePrefix,
                                                           std::string publicationKey);
  // Downloads, verifies and unpacks the archive for `document`'s version; false after a failure
  // has been shown.
  engine::Task<bool> DownloadArchive(std::string url, const VersionDocument& document);
  // Unpacks the shipped archive into `version`'s folder; false after the damaged-package message.
  bool UnpackShippedArchive(float version);
  // Hands the modules of `version` to the callback: the ones the install read back when it
  // installed that version, else read from its folder.
  void HandOver(float version);

  bool CheckHotFixDllIsExist(float version) const;
  // Fresh(0, text), then the one-button message `message` whose OK retries.
  void FailWith(const std::string& text, std::string_view message);

  static inline const std::vector<std::string> HotFixDlls = {"Model", "Hotfix", "l"};
  static inline ModuleCallback LoadDllCallBack;
  // The check that handed modules over last, and the version it handed over.
  static inline engine::Ptr<LoadDllHelper> handedOverBy_;
  static inline float handedOverVersion_ = 0;

  // The modules the last install of this check read back, and their version.
  std::optional<ModuleList> installedModules_;
  float installedVersion_ = 0;
  // The loading window of the running check.
  engine::Ptr<Window_PureLoadBar> window_;
};

/*
 * Calls static methods of the Android plug-in classes to read packaged files, get the package name
 * and restart the application. The assets plug-in must be given the current activity before it is
 * used, so the methods that need it go through CheckInit first, which runs Init at most once. The
 * restart plug-in is reached without that step.
 */
#include "core/platform/JavaHelper.h"

#include <openssl/evp.h>

#include <exception>
#include <string_view>

#include "core/log/TDebug.h"
#include "core/platform/PlatformUtils.h"
#include "engine/android/AndroidJava.h"
#include "engine/android/AndroidJavaVM.h"
#include "engine/android/PackagePlugins.h"
#include "engine/base/Hex.h"

// Constructing it only clears `isInit`; Java is first touched by a later call, not during static
// initialisation.
JavaHelper JavaHelper::Instance;

namespace {

constexpr std::string_view kAssetsMarker = "!/assets/";

// Tests the environment, not the target platform: under EnviormentType::Editor this is false even
// if the platform is Android.
bool OnAndroid() { return PlatformUtils::EnviormentTy() == EnviormentType::Android; }

}  // namespace

std::optional<std::vector<std::uint8_t>> JavaHelper::GetStreamAssets(std::string path) {
  if (const auto at = path.find(kAssetsMarker); at != std::string::npos) {
    path.erase(0, at + kAssetsMarker.size());
    for (auto more = path.find(kAssetsMarker); more != std::string::npos; more = path.find(kAssetsMarker, more)) {
      path.erase(more, kAssetsMarker.size());
    }
  }
  CheckInit();
  engine::AndroidJavaClass assets{std::string(engine::kAssetsPluginClass)};
  return assets.CallStatic<std::optional<std::vector<std::uint8_t>>>("getBytes", path);
}

std::string JavaHelper::GetPackageName() {
  if (!OnAndroid()) return {};
  CheckInit();
  engine::AndroidJavaClass assets{std::string(engine::kAssetsPluginClass)};
  return assets.CallStatic<std::string>("getPackageName");
}

void JavaHelper::AndroidRestart() {
  if (!OnAndroid()) {
    TDebug::LogError("非安卓，不能调用安卓重启");
    return;
  }
  try {
    engine::AndroidJavaClass restart{std::string(engine::kRestartPluginClass)};
    const auto instance = restart.CallStatic<engine::AndroidJavaObject>("getInstance", std::string());
    instance.Call("restartApplication");
  } catch (const std::exception& error) {
    TDebug::LogErrorFormat("AndroidRestart错误：{0}", error.what());
  }
}

std::string JavaHelper::GetMD5Hash(std::span<const std::uint8_t> bytedata) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytedata.data(), bytedata.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    TDebug::LogErrorFormat("GetMD5Hash：{0}", "MD5 digest failed");
    return {};
  }
  return engine::HexText(std::span(digest, length));
}

void JavaHelper::CheckInit() {
  if (isInit || !OnAndroid()) return;
  // Raised before the call, which is what limits Init to one run per instance.
  isInit = true;
  Init();
}

void JavaHelper::Init() {
  engine::AndroidJavaClass player{std::string(engine::AndroidJavaVM::kPlayerActivityClass)};
  const auto activity = player.GetStatic<engine::AndroidJavaObject>("currentActivity");
  engine::AndroidJavaClass assets{std::string(engine::kAssetsPluginClass)};
  assets.CallStatic("init", activity);
}

#pragma once
// The build's platform values, fixed when the class is first used, and app-identity getters.
#include <string>

enum class PlatformType : int { Standalone = 0, Android = 1, iOS = 2, WeiXin = 3, DouYin = 4 };
enum class EnviormentType : int { Editor = -1, Standalone = 0, Android = 1, iOS = 2, WeiXin = 3, DouYin = 4 };
enum class PlatformSubType : int { None = 0, Tavrel = 1, Mossan = 2 };

// The member name, as used in resource paths, folders and URLs ("Android").
const char* PlatformTypeName(PlatformType type);
const char* EnviormentTypeName(EnviormentType type);

class PlatformUtils {
 public:
  PlatformUtils() = default;

  static PlatformType PlatformTy() { return Values().platform; }
  static EnviormentType EnviormentTy() { return Values().environment; }
  static PlatformSubType PlatformSubTy() { return Values().subType; }

  static bool WithAccountLogin() { return PlatformSubTy() == PlatformSubType::None; }
  static bool IsWebGLEnviorment() {
    return EnviormentTy() == EnviormentType::WeiXin || EnviormentTy() == EnviormentType::DouYin;
  }
  static std::string GetBuildGUID();
  static std::string GetInstallerName();
  static std::string GetIdentifier();
  static std::string GetProductName();
  static bool IsEditor() { return false; }
  static std::string GetAppInfoChannel(const std::string& channelGroup) { return channelGroup; }

 private:
  struct BuildValues {
    PlatformType platform = PlatformType::Android;
    EnviormentType environment = EnviormentType::Android;
    PlatformSubType subType = PlatformSubType::None;
  };
  // This build's values; other builds change only this initialiser.
  static const BuildValues& Values() {
    static const BuildValues values{};
    return values;
  }
};

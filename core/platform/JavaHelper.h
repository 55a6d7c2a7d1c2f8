#pragma once
// The bridge to the game's native Android plug-ins: shipped-file bytes from the package's
// assets folder, the package name, and restarting the application.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class JavaHelper {
 public:
  static JavaHelper Instance;

  // The bytes of a file inside the package's assets folder; `path` may be a whole
  // "jar:file://...!/assets/..." address. Nothing when the plug-in gives none. Java errors
  // reach the caller.
  std::optional<std::vector<std::uint8_t>> GetStreamAssets(std::string path);
  // The application's package name; empty when not on Android.
  std::string GetPackageName();
  // Restarts the application through the restart plug-in; errors are logged, not raised.
  void AndroidRestart();

 private:
  static std::string GetMD5Hash(std::span<const std::uint8_t> bytedata);
  void CheckInit();
  void Init();

  bool isInit = false;
};

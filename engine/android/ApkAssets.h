#pragma once
// The files shipped inside an APK-style application package: ZIP entries under "assets/".
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/archive/ZipArchive.h"
#include "engine/base/Result.h"

namespace engine {

class ApkAssets {
 public:
  static constexpr std::string_view kAssetsFolder = "assets/";

  explicit ApkAssets(std::filesystem::path apkPath) : apkPath_(std::move(apkPath)) {}

  // The whole content of the asset at `path` (relative to the assets folder, "/"-separated),
  // or an error when the package or the asset is missing, or the path leaves the folder.
  Result<std::vector<std::uint8_t>> Read(std::string_view path);

  const std::filesystem::path& apkPath() const { return apkPath_; }

 private:
  std::filesystem::path apkPath_;
  ZipArchive archive_;  // opened on first read, kept open like the platform's asset manager
  bool opened_ = false;
};

}  // namespace engine

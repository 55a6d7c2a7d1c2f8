/*
 * Locates the build folder and the sample APK beneath it.
 */
#include "support/SamplePackage.h"

#include <cstdlib>

namespace testing_support {

std::filesystem::path BuildDir() {
  // An empty variable counts as unset and falls through to the executable's folder.
  if (const char* dir = std::getenv("GAMECORE_BUILD_DIR"); dir != nullptr && *dir != '\0') return dir;
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

std::filesystem::path SampleApkPath() { return BuildDir() / "samples" / "package.apk"; }

}  // namespace testing_support

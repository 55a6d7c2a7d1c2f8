#pragma once
// Where the build put the sample's application package (samples/package.apk in the build folder).
#include <filesystem>

namespace testing_support {

// The build folder: GAMECORE_BUILD_DIR when ctest runs the test, else the test binary's folder.
std::filesystem::path BuildDir();
std::filesystem::path SampleApkPath();

}  // namespace testing_support

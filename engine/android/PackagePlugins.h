#pragma once
// The native classes an installed package of this game brings to the Java side: the engine's
// player activity, the asset plug-in (files under the package's "assets/" folder, package
// name) and the restart plug-in.
#include <string_view>

namespace engine {

class AndroidJavaVM;

constexpr std::string_view kAssetsPluginClass = "com.tollwen.nativeplugins.AssetsBundleHelpr";
constexpr std::string_view kRestartPluginClass = "com.tollwen.nativeplugins.Restart";

// Registers the three classes on `vm`; the assets come from PlayerSettings::apkPath.
void RegisterPackagePlugins(AndroidJavaVM& vm);

}  // namespace engine

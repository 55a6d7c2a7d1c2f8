#pragma once
// What the publisher takes from an application package: the platform, app version and channel
// group that name the published folder, and the module key, derived from the same scene pieces
// and base text as the player derives it.
#include <filesystem>
#include <string>

namespace publishing {

struct PackageKeys {
  std::string platform;      // "Android"
  std::string appVersion;    // "Version" of the settings resource
  std::string channelGroup;  // "ChannelGroup" of the channel file, as the player sends it
  std::u16string moduleKey;  // secret: never log or store it
};

// Reads `packageDir` (app.json, the first scene's key component "SceneEnKey2", the resources
// "Data/t" and "Data/{platform}/AppSetting", the shipped "AppChannelSetting.cfg"). Throws
// std::runtime_error naming the missing or malformed piece.
PackageKeys ReadPackageKeys(const std::filesystem::path& packageDir);

// True when `text` can name one folder of the published tree: not empty, not "." or "..", and
// without separators or control characters.
bool IsSafeFolderName(std::string_view text);

}  // namespace publishing
